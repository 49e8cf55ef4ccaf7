/*
 * Checks the cached download and the model component built on it against a real HTTP server on the
 * loopback address. ModelServer answers on its own thread and records the tag sent with each
 * request, while LoadOnce starts a load and pumps until one of its callbacks has run. The first
 * tests follow the ETag, the file on disk and the stored version through good, broken and absent
 * answers. The CoreModel tests stop the server first, so that what is left to load from is the
 * copy on the device.
 */
#include "config/www_util.h"

#include <atomic>
#include <mutex>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include "base/clock.h"
#include "base/files.h"
#include "base/main_thread.h"
#include "config/core_model.h"
#include "config/device_prefs.h"
#include "config/message_system.h"
#include "first_scene.h"
#include "real_http.h"
#include "temp_folder.h"

namespace sr {
namespace {

constexpr const char* kGood = R"({"project": {"boost": 1}})";

// The configuration server's stand-in: answers "/model" with whatever the test sets, and notes each request's
// "If-None-Match".
class ModelServer {
public:
    // The port is bound before the thread starts, so _port is set by the time Base() can be
    // called. The constructor returns once the server reports that it is running; a request sent
    // earlier could find nobody listening.
    ModelServer() {
        _server.Get("/model", [this](const httplib::Request& request, httplib::Response& response) {
            // Handlers run on the server's threads while the test calls Serve and Seen, so the
            // answer and the journal are touched under this lock.
            std::lock_guard lock(_mutex);
            _seen.push_back(request.get_header_value("If-None-Match"));
            // A 304 needs a tag to be set and the request to carry that same tag. With _forceBody
            // the full body goes out even on a match.
            if (!_etag.empty() && request.get_header_value("If-None-Match") == _etag && !_forceBody) {
                response.status = 304;
                return;
            }
            if (!_etag.empty()) response.set_header("ETag", _etag);
            response.set_content(_body, "application/json");
        });
        _server.set_keep_alive_max_count(1);  // a stop need not wait for an idle connection
        // The system picks a free port, so parallel runs do not collide.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ModelServer() { Stop(); }

    void Serve(std::string body, std::string etag, bool forceBody = false) {
        std::lock_guard lock(_mutex);
        _body = std::move(body);
        _etag = std::move(etag);
        _forceBody = forceBody;
    }
    // Can be called twice: a test stops the server early and the destructor calls this again, when
    // the thread is no longer joinable. The join must come before the members that the handlers
    // use are destroyed.
    void Stop() {
        _server.stop();
        if (_thread.joinable()) _thread.join();
    }
    std::vector<std::string> Seen() {
        std::lock_guard lock(_mutex);
        return _seen;
    }
    [[nodiscard]] std::string Base() const { return "http://127.0.0.1:" + std::to_string(_port); }
    [[nodiscard]] std::string Url() const { return Base() + "/model"; }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _mutex;
    std::string _body;
    std::string _etag;
    bool _forceBody = false;
    std::vector<std::string> _seen;
};

// The outcome of one load. Both fields stay unset while it is running, which is what Done() tells
// apart from an ending.
struct Fetch {
    std::optional<std::string> text;
    bool failed = false;
    bool Done() const { return text || failed; }
};

// The callbacks write to a local by reference, so the function has to wait for an ending before it
// returns. CoreModel::Parses is handed in as the check that a body must pass before it counts as
// good.
Fetch LoadOnce(const std::string& url, const std::filesystem::path& path) {
    Fetch fetch;
    WWWUtil::LoadCached(
        url, path, [&](const std::string& text) { fetch.text = text; }, {},
        [&](const WWWUtil::Failure&) { fetch.failed = true; }, &CoreModel::Parses);
    test::RunUntil([&] { return fetch.Done(); });
    return fetch;
}

TEST(WWWUtil, RevalidatesWithTheETagAndNeverLetsABadBodyReplaceTheCopy) {
    test::TempFolder folder;
    test::UsePlatformClient();
    ModelServer server;
    const auto path = folder.Path() / "Model.json";
    server.Serve(kGood, "\"v1\"");
    EXPECT_EQ(LoadOnce(server.Url(), path).text, kGood);
    EXPECT_EQ(ReadFile(path), kGood);
    EXPECT_EQ(DevicePrefs::GetString(WWWUtil::VersionKey(server.Url())), "\"v1\"");

    // The stored "v1" goes out and matches, so the server sends no body and the text comes from
    // the file.
    EXPECT_EQ(LoadOnce(server.Url(), path).text, kGood);  // 304

    // The held tag is "v1", so this body is sent in full, but it does not parse. The caller gets
    // the old copy, and file and tag both stay as they were; storing "v2" beside the old file
    // would make the next 304 confirm the wrong text.
    server.Serve(R"({"project": {"boo)", "\"v2\"", true);  // cut off
    EXPECT_EQ(LoadOnce(server.Url(), path).text, kGood);
    EXPECT_EQ(ReadFile(path), kGood);
    EXPECT_EQ(DevicePrefs::GetString(WWWUtil::VersionKey(server.Url())), "\"v1\"");

    // A good body without a tag replaces the file and clears the stored version, as "v1" no longer
    // describes what is on disk.
    server.Serve(R"({"project": {}})", "");
    EXPECT_EQ(LoadOnce(server.Url(), path).text, R"({"project": {}})");
    EXPECT_EQ(DevicePrefs::GetString(WWWUtil::VersionKey(server.Url())), "");

    const std::vector<std::string> seen = server.Seen();
    // The third and fourth requests still carry "v1", which shows that the rejected body left no
    // tag behind.
    EXPECT_THAT(seen, testing::ElementsAre("", "\"v1\"", "\"v1\"", "\"v1\""));
    // With nobody answering, the last good copy serves.
    server.Stop();
    EXPECT_EQ(LoadOnce(server.Url(), path).text, R"({"project": {}})");
}

TEST(WWWUtil, ForgetsTheETagWhenTheFileIsGoneOrTheAddressChanged) {
    test::TempFolder folder;
    test::UsePlatformClient();
    ModelServer server;
    const auto path = folder.Path() / "Model.json";
    server.Serve(kGood, "\"v1\"");
    ASSERT_TRUE(LoadOnce(server.Url(), path).text);
    std::filesystem::remove(path);
    // The tag is still stored but its file is gone. Sending it could bring a 304 with no body and
    // nothing to read, so the request goes out without one.
    ASSERT_TRUE(LoadOnce(server.Url(), path).text);
    // The same file fetched from another address starts over.
    ASSERT_TRUE(LoadOnce(server.Url() + "?other", path).text);
    EXPECT_THAT(server.Seen(), testing::ElementsAre("", "", ""));
    // The key is the address's bytes in upper-case hex joined by dashes: "/" is 2F and "m" is 6D.
    // Each address thus has a version entry of its own.
    EXPECT_EQ(WWWUtil::VersionKey("ab"), "61-62");
    EXPECT_EQ(WWWUtil::VersionKey("/m"), "2F-6D");
}

// Points the build settings at the server and keeps the data in the test's folder.
void UseServer(const test::TempFolder& folder, const ModelServer& server) {
    SetDataFolder(folder.Path() / "data");
    std::filesystem::create_directories(folder.Path() / "data");
    SetAppDataFolder(folder.Path() / "assets");
    folder.Write("assets/settings/BuildConfig.json",
                 R"({"Other": [{"Key": "corvex.baseUrl", "Value": ")" + server.Base() + R"("}]})");
}

TEST(CoreModel, WithoutServerOrCopyItAsksForARetryThatStartsASecondLater) {
    test::TempFolder folder;
    // Time moves by StepFrame alone from here on, so the one-second wait can be cut at exact
    // points.
    auto clock = Clock::UseManual();
    test::UsePlatformClient();
    ModelServer server;
    server.Stop();  // nobody answers on its port
    UseServer(folder, server);
    Scope scope;
    int badConnections = 0;
    // Subscribed before the scene is activated, so that the first failure is counted.
    MessageSystemHelper::OnMessageSubscribe(scope, "CoreModel.BadConnection", [&] { ++badConnections; });

    test::FirstScene first;
    CoreModel& model = first.Add<CoreModel>("CoreModel");
    first.Activate();
    EXPECT_EQ(model.Url, server.Url());
    test::RunUntil([&] { return badConnections == 1; });
    ASSERT_EQ(badConnections, 1);
    ASSERT_TRUE(MessageSystem::HasResponse());

    // A good copy on the device; the parked retry loads it one second after it runs.
    ASSERT_TRUE(WriteFileAtomic(CoreModel::ModelPath(), kGood));
    bool loaded = false;
    // Registers for the end of a load; the flag must still be false after half a second.
    CoreModel::Check([&] { loaded = true; });
    MessageSystem::RunResponse();
    Clock::StepFrame(Seconds(0.5));
    MainThread::RunDue();
    // The real sleep and second pump give a load that started too early time to finish and be
    // heard; without them the check below could pass by luck.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    MainThread::RunDue();
    EXPECT_FALSE(loaded);
    // 0.5 s and 0.6 s make 1.1 s, past the one-second delay.
    Clock::StepFrame(Seconds(0.6));
    test::RunUntil([&] { return loaded; });
    EXPECT_TRUE(loaded);
    EXPECT_EQ(CoreModel::Root->at("project").at("boost"), 1);
}

TEST(CoreModel, ACachedCopyThatDoesNotParseIsDeletedAndCountsAsNoCopy) {
    test::TempFolder folder;
    test::UsePlatformClient();
    ModelServer server;
    server.Stop();
    UseServer(folder, server);
    // Cut-off JSON planted as the device's copy. With the server stopped, this is the one source
    // left, and it fails to parse.
    ASSERT_TRUE(WriteFileAtomic(CoreModel::ModelPath(), "{\"project\": "));
    Scope scope;
    int badConnections = 0;
    MessageSystemHelper::OnMessageSubscribe(scope, "CoreModel.BadConnection", [&] { ++badConnections; });
    test::FirstScene first;
    first.Add<CoreModel>("CoreModel");
    first.Activate();
    test::RunUntil([&] { return badConnections >= 1; });
    EXPECT_GE(badConnections, 1);
    // Deleting the broken file keeps a later start from reading it again.
    EXPECT_FALSE(std::filesystem::exists(CoreModel::ModelPath()));
    EXPECT_FALSE(CoreModel::IsLoad);
}

}  // namespace
}  // namespace sr
