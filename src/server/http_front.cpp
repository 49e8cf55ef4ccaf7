/*
 * Serves the game's content, sign-in, profiles, pictures and sheets over HTTP by wiring library
 * routes to the content document, the game and the sheet service. The constructor registers the
 * routes, `Bind` then takes a port, and `Run` blocks while serving on it until `Stop`. The
 * handlers run on the library's worker threads and share the one `Impl`, so what they call there
 * can be entered by several requests at once.
 */
#include "server/http_front.h"

#include <charconv>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <fmt/format.h>
#include <httplib.h>

#include "base/log.h"
#include "server/sheet_service.h"

namespace sr::server {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::size_t kMaxRequestBody = std::size_t{64} * 1024;
constexpr auto kStartTimeout = std::chrono::seconds(5);

// True when an If-None-Match list names the tag: "*" or one of the comma-separated entity tags, compared strongly.
bool Matches(const std::string& ifNoneMatch, const std::string& etag) {
    // `at` is the start of the current entry and `end` its comma or the end of the text. For `"a",
    // "b"` the first pass cuts `"a"` and moves `at` to 4; the second cuts ` "b"` and trims the
    // space. The quotes belong to the tag, and a weak `W/"b"` does not equal `"b"`.
    std::size_t at = 0;
    while (at < ifNoneMatch.size()) {
        auto end = ifNoneMatch.find(',', at);
        if (end == std::string::npos) end = ifNoneMatch.size();
        std::string tag = ifNoneMatch.substr(at, end - at);
        const auto first = tag.find_first_not_of(" \t");
        const auto last = tag.find_last_not_of(" \t");
        tag = first == std::string::npos ? "" : tag.substr(first, last - first + 1);
        if (tag == "*" || tag == etag) return true;
        at = end + 1;
    }
    return false;
}

}  // namespace

struct HttpFront::Impl {
    Impl(const ContentDocument& c, Game& g, std::filesystem::path promos, std::filesystem::path sheetFolder)
        : content(c), game(g), promoFolder(std::move(promos)), sheets(std::move(sheetFolder)) {}

    // Held by reference, as is the game: both must outlive the front.
    const ContentDocument& content;
    Game& game;
    std::filesystem::path promoFolder;
    SheetService sheets;
    httplib::Server server;

    void Routes() {
        server.set_payload_max_length(kMaxRequestBody);
        // Address reuse only: the library's default also shares the port, which would let a second server take
        // half of the first one's requests instead of being refused the port.
        server.set_socket_options([](socket_t sock) {
            int yes = 1;
            ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        server.Get("/model", [this](const httplib::Request& request, httplib::Response& response) {
            // Set before the comparison, so that the 304 answer carries the tag as well as the
            // full one.
            response.set_header("ETag", content.ETag());
            if (request.has_header("If-None-Match") &&
                Matches(request.get_header_value("If-None-Match"), content.ETag())) {
                response.status = 304;
                return;
            }
            response.set_content(content.Text(), "application/json");
        });
        server.Post("/auth", [this](const httplib::Request& request, httplib::Response& response) {
            const auto answer = game.SignIn(request.body);
            if (const auto* token = std::get_if<std::string>(&answer)) {
                response.set_content(*token, "text/plain");
            } else {
                response.status = std::get<int>(answer);
            }
        });
        server.Get("/profile", [this](const httplib::Request& request, httplib::Response& response) {
            std::int64_t id = 0;
            const std::string text = request.get_param_value("id");
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
            // The whole text has to be one number in range. "42" passes; "42x" stops before its
            // end, "+42" does not parse, and a value too large for 64 bits sets `error`, so these
            // get 400. A missing parameter reads as empty text and ends here too.
            if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
                response.status = 400;
                return;
            }
            const auto profile = game.PublicProfile(id);
            if (!profile) {
                response.status = 404;
                return;
            }
            response.set_content(profile->dump(), "application/json");
        });
        // The pattern allows no slash and no leading dot, and the check inside turns away two dots
        // in a row, so the name stays a single file name directly in `promoFolder`. "a.b" is
        // looked up as "a.b.png", while "a..b" gets 404.
        server.Get(R"(/Promos/([A-Za-z0-9_-][A-Za-z0-9_.-]*)\.png)",
                   [this](const httplib::Request& request, httplib::Response& response) {
                       const std::string name = request.matches[1];
                       if (name.find("..") != std::string::npos) {
                           response.status = 404;
                           return;
                       }
                       std::ifstream in(promoFolder / (name + ".png"), std::ios::binary);
                       if (!in) {
                           response.status = 404;
                           return;
                       }
                       std::stringstream bytes;
                       bytes << in.rdbuf();
                       response.set_content(bytes.str(), "image/png");
                   });
        server.Get("/sheets/query", [this](const httplib::Request& request, httplib::Response& response) {
            const auto answer = sheets.Query(request.get_param_value("key"), request.get_param_value("gid"));
            if (!answer) {
                response.status = 404;
                return;
            }
            response.set_content(*answer, "text/plain; charset=utf-8");
        });
        server.Get("/sheets/publish", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("ok", "text/plain");
        });
        server.set_exception_handler(
            [](const httplib::Request& request, httplib::Response& response, const std::exception_ptr& e) {
                try {
                    // An exception pointer shows its content only when rethrown. The text goes to
                    // the log; the client sees just the 500.
                    if (e) std::rethrow_exception(e);
                } catch (const std::exception& error) {
                    Log::Warn("server: HTTP {} {} failed: {}", request.method, request.path, error.what());
                }
                response.status = 500;
            });
    }
};

HttpFront::HttpFront(const ContentDocument& content, Game& game, std::filesystem::path promoFolder,
                     std::filesystem::path sheetFolder)
    : _impl(std::make_unique<Impl>(content, game, std::move(promoFolder), std::move(sheetFolder))) {
    // The handlers capture the `Impl` pointer, which stays valid because the object lives on the
    // heap and is never replaced.
    _impl->Routes();
}

// Defined here because destroying the `unique_ptr` needs the complete `Impl`, which the header
// only declares.
HttpFront::~HttpFront() = default;

// Must succeed before `Run`, which listens on the socket bound here. The result is the port really
// taken: with 8080 occupied, `fallback` gives some free port and its absence throws. Port 0 goes
// straight to a free port, whatever `fallback` says.
int HttpFront::Bind(int port, bool fallback) {
    auto& server = _impl->server;
    if (port != 0 && server.bind_to_port(kLoopback, port)) return port;
    if (port == 0 || fallback) {
        const int taken = server.bind_to_any_port(kLoopback);
        if (taken > 0) return taken;
    }
    throw std::runtime_error(fmt::format("cannot listen on http://{}:{}", kLoopback, port));
}

void HttpFront::Run() {
    _impl->server.listen_after_bind();
}

void HttpFront::WaitUntilRunning() {
    // After the deadline the call returns normally even if the server is not running, so a failed
    // start cannot hang the caller. The steady clock keeps the limit unaffected by changes to the
    // system time.
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (!_impl->server.is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
void HttpFront::Stop() {
    _impl->server.stop();
}

}  // namespace sr::server
