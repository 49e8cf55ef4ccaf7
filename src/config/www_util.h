#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sr {

/// What came back for one HTTP request. A request that got no answer, or an error status, is `failed`.
struct HttpAnswer {
    bool failed = false;
    std::string failure;  // why, when failed
    int status = 0;
    std::string body;
    std::map<std::string, std::string> headers;  // names in lower case
};

/// A cached HTTP GET: the last good copy of a document stays in a file, revalidated with the ETag the server gave.
/// A body replaces the file (in one step) and the ETag only when it can be used; anything else counts as a failed
/// request, which falls back to the copy in the file.
class WWWUtil {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    /// Sends a GET and delivers its answer later, on the main thread.
    using Get =
        std::function<void(const std::string& url, const Headers& headers, std::function<void(HttpAnswer)> done)>;
    /// Replaces the platform's client (a stand-in); empty means the platform's.
    static Get Http;
    /// A GET through `Http`, or through the platform's client when none is set.
    static void Send(const std::string& url, const Headers& headers, std::function<void(HttpAnswer)> done);

    using Failure = std::optional<std::string>;

    /// Calls exactly one of `callback` (with the document's text) or `error` per request. `usable` decides whether
    /// a text may become the cached copy; a cached copy that is not usable is deleted with its ETag.
    static void LoadCached(const std::string& url, const std::filesystem::path& path,
                           std::function<void(const std::string&)> callback, std::function<void(float)> progress,
                           std::function<void(const Failure&)> error,
                           std::function<bool(const std::string&)> usable = {});

    /// The preference key of a text: its UTF-8 bytes as upper-case hexadecimal pairs joined by "-".
    static std::string VersionKey(std::string_view text);
};

}  // namespace sr
