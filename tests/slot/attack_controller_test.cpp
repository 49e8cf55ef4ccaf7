#include "slot/raids/attack_controller.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "engine/widgets/label.h"
#include "protocol/sailrace.pb.h"
#include "session/game_manager.h"
#include "ui/widgets/layout_widgets.h"

namespace sr::testing {
namespace {

// The prize clip's moments reach the controller only through the relay it subscribed at its first frame, and only
// under the names the relay was given: a stray or miscased name leaves the prize half-shown.
TEST_F(EngineTest, AttackPrizeCompletesOnlyAtTheRelayedBetMoment) {
    Node& root = LiveRoot();
    Node& prize = root.AddChild("Prize");
    Node& bet = prize.AddChild("BetMultiplier");
    auto& relay = prize.AddChild("PrizeClip").Add<AnimationEventReciever>();
    relay.EventNames = {"OnBetMull"};
    auto& attack = prize.Add<AttackController>();
    attack._betLine = bet;
    auto& amount = prize.AddChild("Amount").Add<Label>();
    attack._prizeAmount = amount;
    attack._animationEventReciever = relay;
    Frames(2);
    GameManager::OnAttack.Execute(std::make_shared<Protocol::Attack>());

    for (const char* stray : {"OnVip", "onbetmull", "OnBetMull "}) {
        relay.ReceiveAnimationEvent(stray);
        EXPECT_TRUE(bet.ActiveSelf()) << stray;
        EXPECT_EQ(amount.Text(), "") << stray;
    }
    relay.ReceiveAnimationEvent("OnBetMull");
    EXPECT_FALSE(bet.ActiveSelf());
    EXPECT_EQ(amount.Text(), "0");
}

}  // namespace
}  // namespace sr::testing
