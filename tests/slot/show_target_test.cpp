#include "slot/raids/show_target.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "engine/widgets/label.h"
#include "protocol/sailrace.pb.h"
#include "session/game_manager.h"

namespace sr::testing {
namespace {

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
    GameManager::Target.Set(richer);
    EXPECT_EQ(name->Text(), "Marlo the Rich") << "the same player is refreshed at once";
    EXPECT_EQ(clips, 0);

    GameManager::Target.Set(TargetNamed(2, "Wren"));
    EXPECT_EQ(clips, 1);
    Run(Seconds{1});
    EXPECT_EQ(name->Text(), "Marlo the Rich") << "the clip runs first";
    Run(Seconds{0.6});
    EXPECT_EQ(name->Text(), "Wren");
}

TEST_F(ShowTargetTest, ALockedCardRemembersTheTargetAndShowsItWhenUnlocked) {
    show->DontAllowChangeTarget();
    GameManager::Target.Set(TargetNamed(2, "Wren"));
    Run(Seconds{2});
    EXPECT_EQ(name->Text(), "Marlo");
    EXPECT_EQ(clips, 0);
    show->AllowChangeTarget();
    EXPECT_EQ(name->Text(), "Wren") << "already the current one, so no clip";
    EXPECT_EQ(clips, 0);
}

}  // namespace
}  // namespace sr::testing
