#include "session/analyst.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/firebase_config.h"
#include "expect_log.h"
#include "platform/services/platform_analytics.h"
#include "platform/services/product_analytics.h"
#include "session/services.h"

namespace sr {
namespace {

using ::testing::ElementsAre;

std::string Text(const AnalyticsParameter& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    if (const auto* real = std::get_if<double>(&value)) return "d" + std::to_string(*real);
    return "'" + std::get<std::string>(value) + "'";
}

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
        platform.push_back(name + "=" + value.value_or("null"));
    }
};

struct Recorder : ProductAnalytics {
    std::vector<std::string> product;
    std::vector<std::string> platform;
    PlatformRecorder platformSide{platform};

    void Init(const std::string&) override {}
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
        FirebaseConfig::IsInit.Set(false);
        Services::productAnalytics = &recorder;
        Services::platformAnalytics = &recorder.platformSide;
    }
    void TearDown() override {
        FirebaseConfig::IsInit.Set(false);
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
    EXPECT_EQ(recorder.product.size(), 7u) << "the product service has each call at once";

    FirebaseConfig::IsInit.Set(true);
    Analyst::LogLoading("Started");
    EXPECT_THAT(recorder.platform,
                ElementsAre("OpenChest count:3 share:d0.500000 vip:'True' id:'Chest.a'", "autospin=True",
                            "Place_id=null", "user Test42", "Loading step:'Started'"));
    EXPECT_THAT(recorder.product, ::testing::Contains("Spin_sum+1"));
    EXPECT_THAT(recorder.product, ::testing::Contains("ui_sailrace_ship {}"));
}

TEST_F(AnalystTest, StoreClicksTakeTheFirstMatchingFragmentAndExtrasOverride) {
    FirebaseConfig::IsInit.Set(true);
    Analyst::LogStoreClick("marlowind.energy.premium", 1.99, Json{{"buy_value", 2}, {"place", "shop"}});
    {
        ExpectLoggedErrors expected({"no offer type event found for marlowind.nothing"});
        Analyst::LogStoreClick("marlowind.nothing", 0.99);
    }
    EXPECT_THAT(recorder.platform,
                ElementsAre("ui_energy_buy buy_id:'marlowind.energy.premium' buy_value:2 place:'shop'"));
}

}  // namespace
}  // namespace sr
