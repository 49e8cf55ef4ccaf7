#include <string>

#include "engine/engine.h"
#include "engine/scene/drawable.h"
#include "net/client.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "scenes/slot/slot_page_scene.h"
#include "session/game_manager.h"

namespace sr {

namespace {

constexpr int kSampleEnergy = 37;
constexpr int kSampleEnergyLimit = 50;
constexpr std::int64_t kSampleMoney = 1'284'500;

/// Hands the page one game profile of a player mid-game, as the server's first push would, so that the page can
/// be looked at and spun without a server. With no server the spins get no answer and end on a losing line.
class SamplePlayer : public Component {
protected:
    void OnStart() override {
        Velmora::Protocol::GameProfile profile;
        profile.set_energy(kSampleEnergy);
        profile.set_energylimit(kSampleEnergyLimit);
        profile.set_money(kSampleMoney);
        const std::string body = profile.SerializeAsString();
        Corvex::Client::OnHandleMessage.Raise(Velmora::Protocol::Messages::GameProfile,
                                              Corvex::Bytes(body.begin(), body.end()));
    }
};

void BuildSlotPreview(Scene& scene) {
    Node& canvas = scene.AddRoot("SlotMachine");
    canvas.SetAnchors({0, 0}, {1, 1});
    canvas.SetSizeDelta({0, 0});
    canvas.Add<Canvas>();
    canvas.Add<GameManager>();
    BuildSlotPage(canvas);
    canvas.Add<SamplePlayer>();
}

// The slot page with a sample player, to look at and spin without a server.
const SceneRegistration kSlotPreview{"SlotMachinePreview", BuildSlotPreview};

}  // namespace

}  // namespace sr
