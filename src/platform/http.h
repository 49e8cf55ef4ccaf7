#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/lifetime.h"
#include "platform/dispatch.h"

namespace sr {

/// Answer headers in arrival order; names compare without regard to case, as HTTP wants.
class HttpHeaders {
public:
    void Add(std::string name, std::string value) { _entries.emplace_back(std::move(name), std::move(value)); }
    /// The first value under `name`, or none.
    [[nodiscard]] std::optional<std::string> Find(std::string_view name) const;
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& Entries() const { return _entries; }
    void Clear() { _entries.clear(); }

private:
    std::vector<std::pair<std::string, std::string>> _entries;
};

struct HttpRequest {
    std::string url;
    std::string method = "GET";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
};

/// What came back. `Ok` holds for a 2xx status and for 304 (a cached copy is still good); any other status, a
/// time-out or a transport failure is a failure with `error` telling which.
struct HttpResponse {
    long status = 0;
    HttpHeaders headers;
    std::string body;
    std::string error;

    [[nodiscard]] bool Ok() const { return error.empty() && ((status >= 200 && status < 300) || status == 304); }
};

/// Asynchronous HTTP on a worker thread of its own. Every answer is handed to the main thread, never inside the call
/// that asked, and only while the owner named with the request lives; ending the owner abandons the transfer. Redirects
/// are followed; only http and https are spoken.
class Http {
public:
    using Done = std::function<void(const HttpResponse&)>;

    /// `toMain` receives every answer; by default the main-thread queue.
    explicit Http(Dispatch toMain = {});
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    void Send(Owner& owner, HttpRequest request, Done done);
    void Get(Owner& owner, std::string url, std::vector<std::pair<std::string, std::string>> headers, Done done);
    void Post(Owner& owner, std::string url, std::string body, std::string contentType, Done done);
    /// Fetches `url` into `file`. The file appears, whole, only after a successful answer; a failure or an
    /// abandoned transfer leaves whatever was there before. The answer's body is empty.
    void Download(Owner& owner, std::string url, std::filesystem::path file, Done done);

    /// A GET that blocks the calling thread for at most `timeout`.
    static HttpResponse GetBlocking(const std::string& url,
                                    const std::vector<std::pair<std::string, std::string>>& headers,
                                    std::chrono::milliseconds timeout);

    /// Transfers begun and not yet answered; lets a test or driver wait for quiet.
    [[nodiscard]] std::size_t Pending() const;

private:
    struct Worker;
    std::shared_ptr<Worker> _worker;
    Dispatch _toMain;
};

}  // namespace sr
