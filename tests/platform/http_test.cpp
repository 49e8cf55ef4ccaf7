/*
 * Runs the HTTP client against a real server on loopback that listens on its own thread. Answers
 * to asynchronous requests come through the dispatcher of a test queue, so a callback is heard
 * only when the test runs that queue. Each test gets a fresh server, port and folder; TearDown
 * stops and joins the server before it removes the folder.
 */
#include "platform/http.h"

#include <fstream>
#include <optional>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include "test_queue.h"

namespace sr {
namespace {

using namespace std::chrono_literals;
using test::TestQueue;

// A real HTTP server on loopback with the few behaviours the client has to meet.
class HttpTest : public testing::Test {
protected:
    void SetUp() override {
        // The tag includes its quotes. A request that sends it back gets 304 without a body; any
        // other gets the document, the tag and its own X-Custom value echoed.
        _server.Get("/model", [](const httplib::Request& request, httplib::Response& response) {
            if (request.get_header_value("If-None-Match") == "\"v1\"") {
                response.status = 304;
                return;
            }
            response.set_header("ETag", "\"v1\"");
            response.set_header("X-Echo", request.get_header_value("X-Custom"));
            response.set_content("{\"project\":1}", "application/json");
        });
        _server.Post("/auth", [](const httplib::Request& request, httplib::Response& response) {
            // Returns the content type and the body joined by a bar, so one comparison covers both
            // as they arrived.
            response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
        });
        _server.Get("/missing", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
        _server.Get("/broken", [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
        _server.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
            // Longer than the 200 ms and 300 ms limits the tests set, so those requests run out
            // before there is an answer.
            std::this_thread::sleep_for(1500ms);
            response.set_content("late", "text/plain");
        });
        _server.Get("/cut", [](const httplib::Request&, httplib::Response& response) {
            // Announces 100,000 bytes but delivers 1,000, so the client is left with a partial
            // body after a good status.
            response.set_content_provider(100000, "application/octet-stream",
                                          [](size_t offset, size_t, httplib::DataSink& sink) {
                                              if (offset > 0) return false;  // the connection drops mid-body
                                              const std::string part(1000, 'x');
                                              sink.write(part.data(), part.size());
                                              return true;
                                          });
        });
        // Bound before the thread starts, so the port is known here and Url can use it at once.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(1ms);
        // The process id keeps test processes that run side by side out of each other's folder.
        _folder = std::filesystem::temp_directory_path() / ("http-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override {
        // Stopping makes the listen call return; without it the join would wait forever.
        _server.stop();
        _thread.join();
        std::filesystem::remove_all(_folder);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    // Sends and runs the queue until the answer arrives.
    HttpResponse Answer(Http& http, HttpRequest request) {
        std::optional<HttpResponse> answer;
        http.Send(_owner, std::move(request), [&](const HttpResponse& r) { answer = r; });
        // Even a request that fails at once has to answer through the queue, not from inside Send.
        EXPECT_FALSE(answer) << "answered inside the call";
        EXPECT_TRUE(_queue.RunUntil([&] { return answer.has_value(); }));
        return answer.value_or(HttpResponse{});
    }

    // Lists every name in the folder, so a leftover temporary file shows up as well as the target.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_folder)) {
            names.push_back(entry.path().filename());
        }
        return names;
    }

    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    TestQueue _queue;
    Owner _owner;
    std::filesystem::path _folder;
};

TEST_F(HttpTest, RevalidatesWithTheETagAndReadsHeadersWithoutRegardToCase) {
    Http http(_queue.Dispatcher());
    HttpRequest first{Url("/model"), "GET", {{"X-Custom", "sent"}}, {}, 5s};
    const HttpResponse fresh = Answer(http, first);
    ASSERT_TRUE(fresh.Ok()) << fresh.error;
    EXPECT_EQ(fresh.status, 200);
    EXPECT_EQ(fresh.body, "{\"project\":1}");
    EXPECT_EQ(fresh.headers.Find("etag"), "\"v1\"");
    EXPECT_EQ(fresh.headers.Find("ETAG"), "\"v1\"");
    EXPECT_EQ(fresh.headers.Find("x-echo"), "sent");
    EXPECT_EQ(fresh.headers.Find("x-absent"), std::nullopt);

    // The tag goes back exactly as received, quotes included, since the server compares the whole
    // text.
    HttpRequest again{Url("/model"), "GET", {{"If-None-Match", *fresh.headers.Find("EtAg")}}, {}, 5s};
    const HttpResponse cached = Answer(http, again);
    // 304 counts as a success even with an empty body: it tells the caller that the copy it holds
    // is still good.
    EXPECT_TRUE(cached.Ok()) << cached.error;
    EXPECT_EQ(cached.status, 304);
    EXPECT_EQ(cached.body, "");
}

TEST_F(HttpTest, ErrorStatusesTimeOutsAndRefusalsAreFailures) {
    Http http(_queue.Dispatcher());
    struct Case {
        std::string path;
        long status;
        std::string error;
    };
    // A server's error status is passed on with the failure; a time-out has status 0 because no
    // answer arrived.
    for (const auto& c : {Case{"/missing", 404, "HTTP status 404"}, Case{"/broken", 500, "HTTP status 500"},
                          Case{"/slow", 0, "timed out"}}) {
        const HttpResponse answer = Answer(http, HttpRequest{Url(c.path), "GET", {}, {}, 300ms});
        EXPECT_FALSE(answer.Ok()) << c.path;
        EXPECT_EQ(answer.status, c.status) << c.path;
        EXPECT_EQ(answer.error, c.error) << c.path;
    }
    // Nothing normally listens on port 1, so the connection is refused. The error's wording is
    // left open; it only has to be there.
    const HttpResponse refused = Answer(http, HttpRequest{"http://127.0.0.1:1/", "GET", {}, {}, 2s});
    EXPECT_FALSE(refused.Ok());
    EXPECT_FALSE(refused.error.empty());
    // The path exists on a usual Unix system, so the empty body shows that the file was not read.
    const HttpResponse otherScheme = Answer(http, HttpRequest{"file:///etc/passwd", "GET", {}, {}, 2s});
    EXPECT_FALSE(otherScheme.Ok());
    EXPECT_EQ(otherScheme.body, "");
}

TEST_F(HttpTest, PostsTheBodyWithItsContentType) {
    Http http(_queue.Dispatcher());
    std::optional<HttpResponse> answer;
    // The Ω takes two bytes in UTF-8, so a length counted in characters would cut off the end of
    // the body.
    http.Post(_owner, Url("/auth"), "{\"token\":\"Ωx\"}", "application/json",
              [&](const HttpResponse& r) { answer = r; });
    ASSERT_TRUE(_queue.RunUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(answer->Ok()) << answer->error;
    EXPECT_EQ(answer->body, "application/json|{\"token\":\"Ωx\"}");
}

TEST_F(HttpTest, AnEndedOwnerHearsNothing) {
    Http http(_queue.Dispatcher());
    bool heard = false;
    {
        // The scope ends with the block while its request is still under way; heard lives outside
        // it, so a wrong late call would be seen.
        Scope page;
        http.Get(page, Url("/slow"), {}, [&](const HttpResponse&) { heard = true; });
    }
    Scope other;
    bool otherHeard = false;
    http.Get(other, Url("/model"), {}, [&](const HttpResponse&) { otherHeard = true; });
    ASSERT_TRUE(_queue.RunUntil([&] { return otherHeard; }));
    // The quick request ends long before the slow one. Waiting for nothing pending, and then
    // emptying the queue, gives a late callback every chance to run before heard is checked.
    ASSERT_TRUE(_queue.RunUntil([&] { return http.Pending() == 0; }));
    while (_queue.RunOne()) {
    }
    EXPECT_FALSE(heard);
    // A finished request leaves no binding behind, so an owner that lives long does not gather
    // them.
    EXPECT_EQ(other.BindingCount(), 0u);
}

TEST_F(HttpTest, BlockingGetKeepsToItsTimeOut) {
    // This call returns its answer directly, with neither an Http object nor the queue involved.
    const HttpResponse quick = Http::GetBlocking(Url("/model"), {}, 2s);
    EXPECT_TRUE(quick.Ok()) << quick.error;
    EXPECT_EQ(quick.body, "{\"project\":1}");

    const auto start = std::chrono::steady_clock::now();
    const HttpResponse slow = Http::GetBlocking(Url("/slow"), {}, 200ms);
    // The server needs 1.5 s, so returning within one second proves that the call did not wait for
    // it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_FALSE(slow.Ok());
    EXPECT_EQ(slow.error, "timed out");
}

TEST_F(HttpTest, DownloadPlacesWholeFilesAndLeavesNothingOnFailure) {
    Http http(_queue.Dispatcher());
    const auto file = _folder / "promo.png";
    // Each download goes to the same path, so the later ones meet the file an earlier one placed.
    auto download = [&](const std::string& path) {
        std::optional<HttpResponse> answer;
        http.Download(_owner, Url(path), file, [&](const HttpResponse& r) { answer = r; });
        EXPECT_TRUE(_queue.RunUntil([&] { return answer.has_value(); }));
        return answer.value_or(HttpResponse{});
    };
    auto contents = [&] {
        std::ifstream in(file, std::ios::binary);
        // A missing file reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    EXPECT_FALSE(download("/missing").Ok());
    // The 404 leaves neither the target nor a temporary file.
    EXPECT_THAT(FolderEntries(), testing::IsEmpty());

    ASSERT_TRUE(download("/model").Ok());
    EXPECT_EQ(contents(), "{\"project\":1}");

    // The first fails with part of the body already received, the second on its status. In both
    // cases the old contents must remain, with no partial file beside them.
    for (const char* failing : {"/cut", "/missing"}) {
        const HttpResponse answer = download(failing);
        EXPECT_FALSE(answer.Ok()) << failing;
        EXPECT_EQ(contents(), "{\"project\":1}") << failing << ": the good copy stays";
        EXPECT_THAT(FolderEntries(), testing::ElementsAre("promo.png")) << failing;
    }
}

}  // namespace
}  // namespace sr
