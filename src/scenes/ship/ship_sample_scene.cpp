#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/json.h"
#include "base/log.h"
#include "config/game_model.h"
#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "protocol/sailrace.pb.h"
#include "scenes/kit/kit.h"
#include "scenes/ship/home_ship_scene.h"
#include "session/game_manager.h"
#include "ship/ship_manager.h"

namespace sr {

namespace {

// The sample player: in the galley (room 2) with some pieces built, one of them damaged, and coins for a few more.
constexpr int kSampleRoom = 2;
constexpr int kSamplePieces[] = {2, 0, -1, 3, 1};
constexpr int kDamagedPiece = 3;
constexpr int kSampleWall = 1;
constexpr std::int64_t kSampleCoins = 800;

// The configuration document as the local server serves it: each content file's members, the texts at the root and
// the rest under "project".
Json ReadContent(const std::filesystem::path& folder) {
    Json document = {{"project", Json::object()}};
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        const Json part = Json::parse(in);
        for (const auto& [key, value] : part.items()) {
            if (key == "localization" || key == "category") {
                document[key] = value;
            } else {
                document["project"][key] = value;
            }
        }
    }
    return document;
}

std::shared_ptr<Protocol::Ship> SampleShip() {
    auto ship = std::make_shared<Protocol::Ship>();
    ship->set_id("ship_default");
    ship->set_currentroom(kSampleRoom);
    int k = 0;
    for (int level : kSamplePieces) {
        auto* piece = ship->add_roomupgrades();
        piece->set_current(level);
        piece->set_isdamaged(k++ == kDamagedPiece);
    }
    ship->mutable_wallupgrade()->set_current(kSampleWall);
    ship->mutable_engineupgrade()->set_current(1);
    return ship;
}

// Feeds the sample once the scene has started, as the first pushes of a login would.
class SampleFeed : public Component {
protected:
    void OnStart() override {
        try {
            if (!GameModel::LoadModel(ReadContent(SAILRACE_CONTENT_DIR))) return;
        } catch (const std::exception& error) {
            Log::Error("The ship sample cannot read the content: {}", error.what());
            return;
        }
        GameManager::Money.Set(kSampleCoins);
        ShipManager::HandleShip(SampleShip());
    }
};

void BuildShipSample(Scene& scene) {
    Node& canvas = scene.AddRoot("Canvas");
    canvas.SetAnchors({0, 0}, {1, 1});
    canvas.SetSizeDelta({0, 0});
    canvas.Add<SampleFeed>();
    BuildHomeShipPage(kit::Box(canvas, "Ship", kit::Place::Fill()));
}

// Shows the page without a server: the shipped configuration and a sample ship in its third room.
const SceneRegistration kShipSample{"ShipSample", BuildShipSample};

}  // namespace

}  // namespace sr
