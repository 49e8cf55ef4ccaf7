/*
 * Parses the configuration document, applies it to the static state and tells the rest of the game
 * in a fixed order. Load first sets the text overrides, then builds the categories and links them
 * to their parents, and only then raises the events. Callbacks handed to Check before that point
 * wait in a shared list, which a completed load runs.
 */
#include "config/core_model.h"

#include "base/files.h"
#include "base/log.h"
#include "base/main_thread.h"
#include "config/build/build_config_loader.h"
#include "config/load_waiters.h"
#include "config/localization.h"
#include "config/message_system.h"
#include "config/www_util.h"

namespace sr {

CoreModel* CoreModel::Instance = nullptr;
std::shared_ptr<const Json> CoreModel::Root;
std::vector<std::unique_ptr<MUICategory>> CoreModel::Categories;
bool CoreModel::IsLoad = false;
Event<> CoreModel::OnLoad;
Event<> CoreModel::OnLoadSuccess;
Event<float> CoreModel::OnProgress;

namespace {

LoadWaiters gWaiting;

// The false argument turns parse exceptions off, so malformed text comes back as a discarded
// value. Valid JSON that is not an object, such as an array, is refused as well.
std::shared_ptr<const Json> ParseObject(const std::string& text) {
    auto root = std::make_shared<Json>(Json::parse(text, nullptr, false));
    if (root->is_discarded() || !root->is_object()) return nullptr;
    return root;
}

}  // namespace

// The number 3 is looked up by Model and the text "3" by Id. An integer outside 32 bits, a
// fraction or any other kind gives null.
MUICategory* CoreModel::Category(const Json& node) {
    if (node.is_number_integer() && !node.is_number_float()) {
        const auto value = node.get<std::int64_t>();
        if (value >= INT32_MIN && value <= INT32_MAX) return Category(int(value));
    }
    return node.is_string() ? Category(std::string_view(node.get_ref<const std::string&>())) : nullptr;
}

// The pointer stays owned by Categories. The first match wins, and null means that there is none.
MUICategory* CoreModel::Category(std::string_view id) {
    for (const auto& category : Categories) {
        if (category->Id == id) return category.get();
    }
    return nullptr;
}

MUICategory* CoreModel::Category(int model) {
    for (const auto& category : Categories) {
        if (category->Model == model) return category.get();
    }
    return nullptr;
}

void CoreModel::Check(std::function<void()> callback) {
    if (IsLoad) {
        callback();
    } else {
        gWaiting.Add(std::move(callback));
    }
}

bool CoreModel::Parses(const std::string& text) {
    return ParseObject(text) != nullptr;
}

bool CoreModel::Load(const std::string& text) {
    auto root = ParseObject(text);
    if (!root) return false;
    // While the document is being applied, Check must queue its callbacks instead of running them
    // on half-built data.
    IsLoad = false;
    Root = root;
    try {
        JsonDataUtil::ForEach(root.get(), "localization", [](const Json& element) {
            const LangCode language = LangCodeUtil::To(JsonDataUtil::String(&element, "id", std::nullopt).value_or(""));
            for (auto member = element.begin(); member != element.end(); ++member) {
                // "id" names the language of the element; every other member is a text key with
                // its value.
                if (member.key() == "id") continue;
                Localization::Set(language, member.key(), JsonDataUtil::AsString(member.value(), member.key()));
            }
        });
        if (JsonDataUtil::Member(root.get(), "category")) {
            JsonDataUtil::ForEach(root.get(), "category", [](const Json& element) {
                Categories.push_back(std::make_unique<MUICategory>(element));
            });
            // Parents are linked in a second pass because a category may be listed before its
            // parent. The "category" member holds the parent's Model number.
            for (const auto& category : Categories) {
                if (const Json* parent = JsonDataUtil::Member(&category->ModelData, "category")) {
                    category->Category = Category(JsonDataUtil::AsInt(*parent, "category"));
                }
            }
        }
    } catch (const std::exception& error) {
        // A member of the wrong kind stops the load; the document stays unannounced.
        Log::Error("The configuration document cannot be applied: {}", error.what());
        // True says only that the text was a JSON object. IsLoad stays false and the waiting
        // callbacks stay queued.
        return true;
    }
    // Raised while IsLoad is still false: a Check made by a listener is queued, and RunAll runs it
    // after the records are built and OnLoadSuccess has been raised.
    OnLoad.Raise();
    IsLoad = true;
    OnLoadSuccess.Raise();
    gWaiting.RunAll();
    MessageSystem::Send(MessageSender{Instance}, "ModelFactory.OnLoadSuccess");
    Localization::NotifyChanged();
    return true;
}

}  // namespace sr
