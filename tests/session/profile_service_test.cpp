/*
 * Feeds profile messages to the service and checks what becomes the player's own state, then
 * checks the version gate of ForceUpdate. The fixture adds the service, lets one frame pass and
 * sets the client's id to 9, so messages with that id are the player's own. No server takes part:
 * tests push serialized messages and read static values or subscriptions directly afterwards.
 */
#include "session/profile_service.h"

#include <gmock/gmock.h>

#include "config/build/build_config_loader.h"
#include "config/game_model.h"
#include "config/localization.h"
#include "engine/ui/ui_element.h"
#include "platform/links.h"
#include "platform/services/device.h"
#include "protocol/core.pb.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "session/force_update.h"
#include "session/services.h"
#include "session_state_fixture.h"

namespace sr::testing {
namespace {

using Messages = Velmora::Protocol::Messages;

class ProfilesTest : public SessionStateTest {
protected:
    void SetUp() override {
        SessionStateTest::SetUp();
        LiveRoot("Managers").Add<ProfileService>();
        Frames(1);
        Corvex::Client::Id = 9;
    }
    // Without a social id the profile counts as a guest's, so tests pass one only to end that
    // state.
    static void Profile(std::int64_t id, const std::string& name, const std::string& social = {}) {
        Protocol::Profile profile;
        profile.SetId(id);
        profile.SetName(name);
        profile.SetSocialId(social);
        Push(Messages::Profile, profile.SerializeAsString());
    }
};

TEST_F(ProfilesTest, OnlyTheOwnProfileBecomesCurrentAndItsNameFillsTheTexts) {
    EXPECT_TRUE(ProfileService::IsGuest());
    EXPECT_FALSE(ProfileService::IsNewbie());
    Localization::Set(LangCode::en, "Greeting", "Ahoy, %username%!");
    int changes = 0;
    // Subscribed after the text is set, so the count starts with the profiles that follow.
    Localization::OnLanguageChanged.Subscribe(_scope, [&] { ++changes; });

    Profile(10, "Rival");
    EXPECT_FALSE(ProfileService::Current.HasValue());
    Profile(9, "Ann");
    ASSERT_TRUE(ProfileService::Current.HasValue());
    EXPECT_EQ(ProfileService::Name.Get(), "Ann");
    EXPECT_EQ(Localization::GetLocalizedString("Greeting"), "Ahoy, Ann!");
    EXPECT_EQ(changes, 1) << "a new own name is announced as a text change";
    EXPECT_TRUE(ProfileService::IsGuest()) << "no social id";
    EXPECT_TRUE(ProfileService::IsNewbie());
    // The name is the same and only the social id is new. The guest state ends, but the texts do
    // not change, so no second announcement is made.
    Profile(9, "Ann", "s-9");
    EXPECT_FALSE(ProfileService::IsGuest());
    EXPECT_EQ(changes, 1);
}

TEST_F(ProfilesTest, PageRequestsTakeOnlyTheirOwnPageAndANameChangeWithNothingIsRefusedAtOnce) {
    std::vector<std::int64_t> pages;
    ProfileService::RxRequest(std::vector<std::int64_t>{1, 2}).Subscribe(_scope, [&](const auto& p) {
        // Encodes page and stream in one number: page 1 on the second stream gives 1 * 100 + 2 =
        // 102, and page 0 on the first gives 1.
        pages.push_back(p->Id() * 100 + 1);
    });
    ProfileService::RxRequest(std::vector<std::int64_t>{3}).Subscribe(_scope, [&](const auto& p) {
        pages.push_back(p->Id() * 100 + 2);
    });
    // The requests hold pages 0 and 1 in the order they were made. The replies come the other way
    // round, and the second page 1 finds nobody waiting.
    for (std::int64_t id : {1, 0, 1}) {
        Protocol::ProfilePage page;
        page.SetId(id);
        Push(Messages::Profiles, page.SerializeAsString());
    }
    EXPECT_THAT(pages, ::testing::ElementsAre(102, 1)) << "page 1 to the second stream, page 0 to the first, each once";

    int refused = -1;
    // No message is pushed, so code 1 must come from the call itself; the -1 would show that no
    // answer came.
    ProfileService::Change(std::nullopt, std::nullopt).Subscribe(_scope, [&](const auto& r) { refused = r->Code(); });
    EXPECT_EQ(refused, 1);
}

struct FixedDevice : Device {
    void ShareText(std::string, std::string, std::function<void(bool)>) override {}
    [[nodiscard]] std::string AppVersion() const override { return "1.4.0"; }
};

TEST_F(ProfilesTest, AForcedUpdateBlocksOnAnyOtherVersionText) {
    FixedDevice device;
    Services::device = &device;
    auto& windows = LiveRoot("Windows").AddChild("ForceUpdate").Add<UIElement>();
    // The window is found by name and category, so both are set before the frame runs.
    windows.name = "ForceUpdate";
    windows.category = "LoginManager";
    Frames(1);
    struct Case {
        const char* document;
        bool passes;
    };
    // The version is compared as text, not by order: with 1.4.0 installed, 1.3.9 blocks just as
    // 1.5.0 does. A project without a version lets everybody pass.
    for (const Case& c : {Case{R"({"project": {}})", true}, Case{R"({"project": {"androidVersion": "1.4.0"}})", true},
                          Case{R"({"project": {"androidVersion": "1.5.0"}})", false},
                          Case{R"({"project": {"androidVersion": "1.3.9"}})", false}}) {
        ASSERT_TRUE(GameModel::LoadModel(Json::parse(c.document)));
        bool passed = false;
        ForceUpdate::Check([&] { passed = true; });
        EXPECT_EQ(passed, c.passes) << c.document;
        EXPECT_EQ(windows.Visible(), !c.passes) << c.document;
        // Hides the window again, so the next case does not see the one shown by this case.
        windows.Hide(true);
    }
    Services::device = nullptr;

    // Its button leads to the app's page in the store.
    std::vector<std::string> opened;
    // Links are written to the vector while this is set. It is reset before the vector is read and
    // goes out of scope.
    Links::RecordInto(&opened);
    windows.GetNode().Add<ForceUpdate>().Activate();
    Links::RecordInto(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{Util::StorePage()});
}

}  // namespace
}  // namespace sr::testing
