/*
 * Checks where analytics calls end up and in what form. Two recorders stand in for the product and
 * platform services and write each call they keep as a line of text, so a test can compare whole
 * sequences. Product calls arrive at once, while platform calls wait until FirebaseConfig::IsInit
 * is set. Events logged with a user id take a third way, an HTTP request whose URL the test
 * captures and decodes. The last test drives the same recorders from scene components.
 */
#include "session/analyst.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/files.h"
#include "config/build/build_config_loader.h"
#include "config/build/build_system_settings.h"
#include "config/firebase_config.h"
#include "config/temp_folder.h"
#include "config/www_util.h"
#include "engine/engine_fixture.h"
#include "engine/widgets/button.h"
#include "expect_log.h"
#include "platform/services/platform_analytics.h"
#include "platform/services/product_analytics.h"
#include "session/analitics_event_sender.h"
#include "session/services.h"
#include "session/ux_log_activator.h"

namespace sr {
namespace {

using ::testing::ElementsAre;

// The text of a form-escaped query value.
std::string Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A plus sign stands for a space here; a literal plus arrives as %2B and is handled by the
        // next branch.
        if (text[i] == '+') {
            out.push_back(' ');
        } else if (text[i] == '%' && i + 2 < text.size()) {
            // Two hex digits become one character: "%2B" gives 0x2B, which is '+'. An escape cut
            // off at the end of the text fails the length test above and is copied as it stands.
            out.push_back(static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16)));
            // Skips the two digits; the loop's own step skips the percent sign.
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string Text(const AnalyticsParameter& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    if (const auto* real = std::get_if<double>(&value)) return "d" + std::to_string(*real);
    return "'" + std::get<std::string>(value) + "'";
}

// Writes into a list it does not own, so that list has to outlive it.
struct PlatformRecorder : PlatformAnalytics {
    std::vector<std::string>& platform;
    explicit PlatformRecorder(std::vector<std::string>& lines) : platform(lines) {}

    void SetUserId(const std::string& id) override { platform.push_back("user " + id); }
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        std::string line = name;
        for (const auto& [key, value] : parameters) line += " " + key + ":" + Text(value);
        platform.push_back(line);
    }
    void SetUserProperty(const std::string& name, const std::optional<std::string>& value) override {
        // A property without a value is recorded as null, which is how UnSet shows up on this
        // side.
        platform.push_back(name + "=" + value.value_or("null"));
    }
};

// Serves as the product service itself and carries the platform service as a member, so one object
// holds both logs, kept apart in two lists.
struct Recorder : ProductAnalytics {
    std::vector<std::string> product;
    std::vector<std::string> platform;
    PlatformRecorder platformSide{platform};

    void Init(const std::string&) override {}
    // Ready from the start, unlike the platform side, whose readiness the tests steer through
    // IsInit.
    [[nodiscard]] bool Initialised() const override { return true; }
    void SetLogging(bool) override {}
    void SetUserId(const std::string& id) override { product.push_back("user " + id); }
    void LogEvent(const std::string& name, const Json& properties) override {
        product.push_back(name + " " + WriteJson(properties));
    }
    void SetUserProperty(const std::string& name, const Json& value) override {
        product.push_back(name + "=" + WriteJson(value));
    }
    void UnsetUserProperty(const std::string& name) override { product.push_back("unset " + name); }
    void AddUserProperty(const std::string& name, std::int64_t amount) override {
        product.push_back(name + "+" + std::to_string(amount));
    }
    void Revenue(const RevenueEvent&) override {}
};

class AnalystTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts with the platform not ready and has to raise the flag itself.
        FirebaseConfig::IsInit.Set(false);
        Services::productAnalytics = &recorder;
        Services::platformAnalytics = &recorder.platformSide;
    }
    void TearDown() override {
        FirebaseConfig::IsInit.Set(false);
        // The service pointers are global and the recorder dies with the fixture, so they must not
        // keep pointing at it.
        Services::productAnalytics = nullptr;
        Services::platformAnalytics = nullptr;
    }
    Recorder recorder;
};

TEST_F(AnalystTest, ThePlatformHearsEarlyCallsOnceReadyInOrderWithTheirOwnValues) {
    Json properties{{"count", 3}, {"share", 0.5}, {"vip", true}, {"id", "Chest.a"}};
    Analyst::LogEvent("OpenChest", properties);
    properties["count"] = 4;  // a later change is not what was logged
    Analyst::Set("autospin", true);
    Analyst::Inc("Spin_sum");
    Analyst::Add("soft_value", 250);
    Analyst::LogProductEvent("ui_sailrace_ship");
    Analyst::UnSet("Place_id");
    Analyst::SetUserId("Test42");
    EXPECT_THAT(recorder.platform, ::testing::IsEmpty()) << "the app platform is not ready yet";
    // Seven calls were made above, one line each. Only four of them also go to the platform: Inc,
    // Add and LogProductEvent are for the product service alone.
    EXPECT_EQ(recorder.product.size(), 7u) << "the product service has each call at once";

    FirebaseConfig::IsInit.Set(true);
    Analyst::LogLoading("Started");
    // The held calls come out first and in their order, ahead of LogLoading. The count is still 3,
    // the value at the time of logging, and the boolean arrives as the string 'True'.
    EXPECT_THAT(recorder.platform,
                ElementsAre("OpenChest count:3 share:d0.500000 vip:'True' id:'Chest.a'", "autospin=True",
                            "Place_id=null", "user Test42", "Loading step:'Started'"));
    EXPECT_THAT(recorder.product, ::testing::Contains("Spin_sum+1"));
    EXPECT_THAT(recorder.product, ::testing::Contains("ui_sailrace_ship {}"));
}

TEST_F(AnalystTest, StoreClicksTakeTheFirstMatchingFragmentAndExtrasOverride) {
    FirebaseConfig::IsInit.Set(true);
    // The id holds both "energy" and "premium", and "energy" decides the event. The extra
    // buy_value of 2 replaces the price 1.99, and place is added to the parameters.
    Analyst::LogStoreClick("marlowind.energy.premium", 1.99, Json{{"buy_value", 2}, {"place", "shop"}});
    {
        ExpectLoggedErrors expected({"no offer type event found for marlowind.nothing"});
        // A product that matches no fragment logs an error and sends no event, so the platform
        // list below has one line only.
        Analyst::LogStoreClick("marlowind.nothing", 0.99);
    }
    EXPECT_THAT(recorder.platform,
                ElementsAre("ui_energy_buy buy_id:'marlowind.energy.premium' buy_value:2 place:'shop'"));
}

TEST_F(AnalystTest, TheHttpEventCarriesThePlayerTheEventAndTheTimeAndOnlyLogsAFailure) {
    test::TempFolder folder;
    // The address starts out empty, and the key contains a plus sign so that its escaping can be
    // seen in the URL.
    folder.Write("settings/BuildConfig.json", R"({"BuildConfigs": [], "Other": [
        {"Key": "analytics.httpUrl", "Value": ""}, {"Key": "analytics.apiKey", "Value": "k+1"}]})");
    SetAppDataFolder(folder.Path());
    BuildConfigCollection* global = Util::Global();
    ASSERT_NE(global, nullptr);
    std::vector<std::string> sent;
    std::function<void(HttpAnswer)> answer;
    // Keeps the request and its callback instead of sending anything, so the test chooses when the
    // answer comes and what it says. The lambda holds references to locals and has to be removed
    // before they go out of scope.
    WWWUtil::Http = [&](const std::string& url, const WWWUtil::Headers&, std::function<void(HttpAnswer)> done) {
        sent.push_back(url);
        answer = std::move(done);
    };
    auto clock = Clock::UseManual(kUnixEpochTicks + 17);

    Analyst::LogEvent(42, "Raid", Json{{"coins", 5}});
    EXPECT_TRUE(sent.empty()) << "nowhere to send it";

    BuildSystemSettings::Put(*global, "analytics.httpUrl", "http://events.test");
    Analyst::LogEvent(42, "Raid", Json{{"coins", 5}, {"who", "Ann & Bo"}});
    ASSERT_EQ(sent.size(), 1u);
    // The plus sign in the key must be escaped as %2B, or it would read as a space.
    const std::string prefix = "http://events.test/httpapi?api_key=k%2B1&event=";
    ASSERT_EQ(sent[0].substr(0, prefix.size()), prefix);
    // The event is the last query value, so the rest of the URL is unescaped as a whole and
    // parsed. Comparing parsed JSON shows that the space and ampersand in "Ann & Bo" survived.
    const JsonParse event = ParseJson(Unescape(std::string_view(sent[0]).substr(prefix.size())));
    ASSERT_TRUE(event.Ok());
    // The time is the clock's raw tick count, not milliseconds since the Unix epoch.
    EXPECT_EQ(*event.root, (Json{{"user_id", 42},
                                 {"event_type", "Raid"},
                                 {"time", kUnixEpochTicks + 17},
                                 {"event_properties", {{"coins", 5}, {"who", "Ann & Bo"}}}}));
    EXPECT_TRUE(recorder.product.empty()) << "the service's own client is not involved";
    {
        ExpectLoggedErrors expected({"the HTTP event \"Raid\" failed: status 503"});
        answer(HttpAnswer{true, "status 503", 503, "", {}});
        EXPECT_EQ(expected.Count(), 1);
    }
    answer(HttpAnswer{false, "", 200, "ok", {}});
    EXPECT_EQ(sent.size(), 1u) << "no retry";

    // The transport and the clock are global, so both are put back for the tests that follow.
    WWWUtil::Http = nullptr;
    Clock::SetSource(nullptr);
}

// Sets the services up in the constructor and clears them in the destructor, whose body runs while
// the recorder member is still alive.
class AnalystSceneTest : public testing::EngineTest {
protected:
    AnalystSceneTest() {
        FirebaseConfig::IsInit.Set(true);
        Services::productAnalytics = &recorder;
        Services::platformAnalytics = &recorder.platformSide;
    }
    ~AnalystSceneTest() override {
        Services::productAnalytics = nullptr;
        Services::platformAnalytics = nullptr;
        FirebaseConfig::IsInit.Set(false);
    }
    Recorder recorder;
    Node& root = LiveRoot();
};

TEST_F(AnalystSceneTest, SceneComponentsReportTheirNamedEvents) {
    Node& share = root.AddChild("Share");
    auto& button = share.Add<Button>();
    share.Add<AnaliticsEventSender>().eventName = "Share_cabindone_button";
    auto& activator = root.AddChild("Panel").Add<UxLogActivator>();
    // Runs the scene so that the new components are live before the first click; the sender sits
    // on the same node as its button.
    Frames();

    button.Click();
    button.Click();
    activator.Send("RateUs");
    // Each click is reported, even a repeated one. The product service gets an empty property
    // object and the platform gets the bare name.
    EXPECT_THAT(recorder.product, ElementsAre("Share_cabindone_button {}", "Share_cabindone_button {}", "RateUs {}"));
    EXPECT_THAT(recorder.platform, ElementsAre("Share_cabindone_button", "Share_cabindone_button", "RateUs"));
}

}  // namespace
}  // namespace sr
