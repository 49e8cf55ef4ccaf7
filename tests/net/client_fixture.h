#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "base/clock.h"
#include "base/json.h"
#include "base/main_thread.h"
#include "fake_server.h"
#include "net/client.h"
#include "platform/preferences.h"
#include "protocol/core.pb.h"

namespace Corvex::test {

/// A client against a fake server on loopback, driven frame by frame on a clock that moves only when told.
class ClientTest : public testing::Test {
protected:
    void SetUp() override {
        _clock = sr::Clock::UseManual();
        _folder =
            std::filesystem::temp_directory_path() / ("net-test-" + std::to_string(::getpid()) + "-" +
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
        _prefs = std::make_unique<sr::Preferences>(_folder / "preferences.db");
    }
    void TearDown() override {
        _client.reset();
        _prefs.reset();
        std::filesystem::remove_all(_folder);
    }

    Client& MakeClient(ClientSettings settings = {}) {
        settings.url = _server.Url();
        _client = std::make_unique<Client>(std::move(settings), _prefs.get());
        return *_client;
    }

    /// A token whose payload carries `id`; the signature is not checked by the client.
    static std::string TokenFor(std::int64_t id) {
        return "eyJhbGciOiJIUzI1NiJ9." + sr::Base64UrlEncode("{\"id\":" + std::to_string(id) + "}") + ".c2ln";
    }

    /// One rendered frame: time moves, the main thread's tasks and timers run, then the client's one action.
    void Frame(sr::Seconds step = sr::Seconds(0)) {
        sr::Clock::StepFrame(step);
        sr::MainThread::RunDue();
        if (_client) _client->Update();
    }

    /// Frames (each `step` long) until `done` holds; real bytes need real time, so each frame also waits a little.
    template <class Pred>
    bool FramesUntil(Pred done, sr::Seconds step = sr::Seconds(0),
                     std::chrono::milliseconds limit = std::chrono::seconds(15)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frame(step);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    /// Runs frames for `wall` of real time without moving the clock.
    void Settle(std::chrono::milliseconds wall = std::chrono::milliseconds(100)) {
        const auto end = std::chrono::steady_clock::now() + wall;
        while (std::chrono::steady_clock::now() < end) {
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    /// Logs in with a fresh token and waits until the session is up.
    void LogIn(std::int64_t id = 7) {
        if (!_client) MakeClient();
        _client->Login(TokenFor(id));
        ASSERT_TRUE(FramesUntil([] { return Client::LoggedIn.load(); }));
    }

    /// Session frames the server received with this message id, as their bodies after the id.
    std::vector<Bytes> SessionBodies(int id) {
        std::vector<Bytes> out;
        for (const auto& frame : _server.Frames()) {
            if (frame.size() >= 3 && frame[0] == 0x30 && ((frame[1] << 8) | frame[2]) == id) {
                out.emplace_back(frame.begin() + 3, frame.end());
            }
        }
        return out;
    }
    std::size_t CountOpcode(std::uint8_t opcode) {
        std::size_t n = 0;
        for (const auto& frame : _server.Frames()) n += (!frame.empty() && frame[0] == opcode) ? 1 : 0;
        return n;
    }

    static Protocol::Result MakeResult(int request, int code,
                                       const std::vector<std::pair<std::string, std::string>>& params = {}) {
        Protocol::Result result;
        result.SetRequest(request);
        result.SetCode(code);
        for (const auto& [name, value] : params) {
            auto& param = *result.Params().Add();
            param.SetName(name);
            param.SetValue(value);
        }
        return result;
    }
    static std::string ResultBytes(int request, int code,
                                   const std::vector<std::pair<std::string, std::string>>& params = {}) {
        return MakeResult(request, code, params).SerializeAsString();
    }
    static Protocol::StorageData Storage(const std::string& key, const std::string& value) {
        Protocol::StorageData data;
        data.SetKey(key);
        data.SetValue(value);
        return data;
    }
    static std::string RouteBytes(int message, const std::string& channelId, const std::string& data) {
        Protocol::ChannelMessage routed;
        routed.SetMessage(message);
        routed.SetChannelId(channelId);
        routed.SetData(data);
        return routed.SerializeAsString();
    }

    static Bytes Session(int id, const std::string& body = {}) {
        return MessagesUtil::SessionMessage(MessagesUtil::BuildRaw(id, body));
    }

    std::shared_ptr<sr::ManualTimeSource> _clock;
    std::filesystem::path _folder;
    std::unique_ptr<sr::Preferences> _prefs;
    FakeServer _server;
    std::unique_ptr<Client> _client;
    sr::Scope _scope;
};

}  // namespace Corvex::test
