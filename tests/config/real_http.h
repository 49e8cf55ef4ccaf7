#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include <httplib.h>

#include "base/main_thread.h"
#include "config/www_util.h"

namespace sr::test {

// A real HTTP client on a worker thread that hands its answer to the main thread, as the game's client does.
inline void UseRealClient() {
    WWWUtil::Http = [](const std::string& url, const WWWUtil::Headers& headers, std::function<void(HttpAnswer)> done) {
        std::thread([url, headers, done = std::move(done)] {
            const auto slash = url.find('/', url.find("//") + 2);
            httplib::Client client(url.substr(0, slash));
            client.set_connection_timeout(std::chrono::seconds(2));
            httplib::Headers sent;
            for (const auto& [name, value] : headers) sent.emplace(name, value);
            HttpAnswer answer;
            if (auto result = client.Get(url.substr(slash), sent)) {
                answer.status = result->status;
                answer.failed = result->status >= 400;
                answer.body = result->body;
                for (const auto& [name, value] : result->headers) {
                    std::string lower = name;
                    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
                    answer.headers[lower] = value;
                }
            } else {
                answer.failed = true;
                answer.failure = httplib::to_string(result.error());
            }
            MainThread::Post([done, answer] { done(answer); });
        }).detach();
    };
}

// Runs the main thread's queue until `done` or a few seconds have passed.
inline void RunUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 400 && !done(); ++i) {
        MainThread::RunDue();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace sr::test
