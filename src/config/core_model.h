#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "config/json_data_util.h"
#include "config/records/m_identifiable.h"
#include "engine/scene/component.h"

namespace sr {

/// The configuration document: fetched once at start-up from the configuration server, kept on the device as the
/// last good copy and revalidated with its ETag. Loading it applies the text overrides and the UI categories, then
/// announces the load, inside which the model index builds the records.
class CoreModel : public Component {
public:
    static constexpr const char* kModelFile = "Model.json";

    /// Delay before a retried download.
    std::chrono::milliseconds ReloadTimeOut{1000};
    /// The configuration base address followed by "/model".
    std::string Url;

    /// Fetches the document, or loads the cached copy when the server cannot give one. Without either it sends
    /// "CoreModel.BadConnection" with a parked response that retries after `ReloadTimeOut`.
    void Reload();
    /// The data folder's "Model.json".
    static std::filesystem::path ModelPath();

    static CoreModel* Instance;

protected:
    /// Reads the server address and starts the download.
    void OnCreate() override;
    void OnDestroy() override;

public:
    static std::shared_ptr<const Json> Root;
    static std::vector<std::unique_ptr<MUICategory>> Categories;
    static bool IsLoad;
    static Event<> OnLoad;
    static Event<> OnLoadSuccess;
    static Event<float> OnProgress;

    /// The category by model number when the node is a 32-bit integer, else by the node's text.
    static MUICategory* Category(const Json& node);
    static MUICategory* Category(std::string_view id);
    static MUICategory* Category(int model);

    /// Runs the callback at once when the document is loaded, otherwise once at the next load.
    static void Check(std::function<void()> callback);

    /// Whether a text can be loaded at all: a JSON object. A text that cannot never replaces the cached copy.
    static bool Parses(const std::string& text);
    /// Parses and applies the document; false, with nothing changed, when it is no JSON object.
    static bool Load(const std::string& text);
};

}  // namespace sr
