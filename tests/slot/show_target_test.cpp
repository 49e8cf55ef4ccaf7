/*
 * Follows a raid target from GameManager::Target to the name on a card, and a revenge hint from
 * its tap to its disappearance. The card is built by hand on the live scene and its clip is
 * replaced by a counter. Time is moved on with Run, so a check made straight after a call sees
 * only what that call did at once.
 */
#include "slot/raids/show_target.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "engine/widgets/label.h"
#include "protocol/sailrace.pb.h"
#include "session/game_manager.h"
#include "slot/raids/item_revenge_target.h"

namespace sr::testing {
namespace {

// Every call makes a new object, so two targets for one player share the id but not the pointer;
// the same-player case depends on that.
std::shared_ptr<Protocol::Target> TargetNamed(std::int64_t id, const std::string& name) {
    auto target = std::make_shared<Protocol::Target>();
    target->mutable_profile()->set_id(id);
    target->mutable_profile()->set_name(name);
    return target;
}

class ShowTargetTest : public EngineTest {
protected:
    void SetUp() override {
        GameManager::Target.Set(TargetNamed(1, "Marlo"));
        Node& root = LiveRoot();
        Node& card = root.AddChild("Card");
        show = &card.Add<ShowTarget>();
        name = &card.AddChild("Name").Add<Label>();
        show->_name = *name;
        show->_animation = [this] { ++clips; };
        // The first target goes through the clip and its delay as well. Two seconds let it finish,
        // and the counter is then cleared so that each test counts only its own clips.
        Run(Seconds{2});  // the first target comes as a change
        clips = 0;
    }

    ShowTarget* show = nullptr;
    Label* name = nullptr;
    int clips = 0;
};

TEST_F(ShowTargetTest, ANewTargetShowsAfterItsClipAndTheSameOneAtOnce) {
    ASSERT_EQ(name->Text(), "Marlo");
    auto richer = TargetNamed(1, "Marlo the Rich");
    // The id is still 1, so the new name is written within this call and no clip plays.
    GameManager::Target.Set(richer);
    EXPECT_EQ(name->Text(), "Marlo the Rich") << "the same player is refreshed at once";
    EXPECT_EQ(clips, 0);

    GameManager::Target.Set(TargetNamed(2, "Wren"));
    EXPECT_EQ(clips, 1);
    Run(Seconds{1});
    EXPECT_EQ(name->Text(), "Marlo the Rich") << "the clip runs first";
    // That makes 1.6 seconds since the change: the name is swapped somewhere after the first
    // second, while the clip is already under way.
    Run(Seconds{0.6});
    EXPECT_EQ(name->Text(), "Wren");
}

TEST_F(ShowTargetTest, ALockedCardRemembersTheTargetAndShowsItWhenUnlocked) {
    show->DontAllowChangeTarget();
    GameManager::Target.Set(TargetNamed(2, "Wren"));
    // This is longer than the clip's delay, so a change that was merely postponed by the lock
    // would show up here.
    Run(Seconds{2});
    EXPECT_EQ(name->Text(), "Marlo");
    EXPECT_EQ(clips, 0);
    show->AllowChangeTarget();
    EXPECT_EQ(name->Text(), "Wren") << "already the current one, so no clip";
    EXPECT_EQ(clips, 0);
}

}  // namespace
class ItemRevengeTargetTest : public EngineTest {};

TEST_F(ItemRevengeTargetTest, AHintStaysThreeSecondsFromItsLastTapAndATapOnItTakesItAway) {
    Node& row = LiveRoot().AddChild("Row");
    auto& item = row.Add<ItemRevengeTarget>();
    Node& hint = row.AddChild("Hint");
    hint.SetActive(false);
    item.hint = hint;
    item.ShowHint();
    Run(Seconds{2});
    item.ShowHint();  // a second tap starts the three seconds again
    Run(Seconds{2});
    // Four seconds after the first tap its own timer, due at three, would have hidden the hint.
    // The second tap's timer is due at five, and the next check comes at 5.1.
    EXPECT_TRUE(hint.ActiveSelf());
    Run(Seconds{1.1});
    EXPECT_FALSE(hint.ActiveSelf());
    item.ShowHint();
    item.DisableHint();
    // The hint is checked a moment after DisableHint and not in the same instant.
    Run(Seconds{0.2});
    EXPECT_FALSE(hint.ActiveSelf());
    Run(Seconds{3});
    EXPECT_FALSE(hint.ActiveSelf()) << "the earlier three seconds no longer run";
}

}  // namespace sr::testing
