/*
 * Fetches documents over HTTP and keeps the last usable body in a file, so that an unchanged or
 * unreachable document can be served from disk. LoadCached decides whether the request may carry
 * the stored ETag, Send passes it to the client, and Request::Answered sorts the outcome into new
 * body, unchanged or failed. Two preferences tie this together: the ETag under a key made from the
 * URL, and the URL last requested for a file under a key made from its path. The ETag may be sent
 * only while the file exists and its path is still recorded for that URL.
 */
#include "config/www_util.h"

#include <memory>

#include <fmt/format.h>

#include "base/files.h"
#include "base/log.h"
#include "base/main_thread.h"
#include "config/device_prefs.h"
#include "config/string_utils.h"
#include "platform/http.h"

namespace sr {

WWWUtil::Get WWWUtil::Http;

namespace {

// The platform's client, for as long as the process runs; its answers come through the main thread's queue.
void PlatformGet(const std::string& url, const WWWUtil::Headers& headers, std::function<void(HttpAnswer)> done) {
    static sr::Http client;
    static Scope requests;
    client.Get(requests, url, headers, [done = std::move(done)](const HttpResponse& response) {
        HttpAnswer answer;
        answer.failed = !response.Ok();
        // An error status can come without an error text, so the status number then serves as the
        // reason.
        answer.failure =
            response.error.empty() && answer.failed ? "status " + std::to_string(response.status) : response.error;
        answer.status = int(response.status);
        answer.body = response.body;
        for (const auto& [name, value] : response.headers.Entries()) {
            // Lower-case names let Answered find "etag" however the server spelled it.
            std::string lower = name;
            for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
            answer.headers.emplace(lower, value);  // the first of a repeated header counts
        }
        done(answer);
    });
}

// One LoadCached call, with its target and handlers, held until the answer arrives. The progress,
// error and usable handlers may be empty; without a usable check, any text is accepted.
struct Request {
    std::string url;
    std::filesystem::path path;
    std::function<void(const std::string&)> callback;
    std::function<void(float)> progress;
    std::function<void(const WWWUtil::Failure&)> error;
    std::function<bool(const std::string&)> usable;
    std::string etagKey;

    bool Usable(const std::string& text) const { return !usable || usable(text); }

    void Progress(float value) const {
        if (progress) progress(value);
    }

    void Fail(const WWWUtil::Failure& failure) const {
        if (error) error(failure);
    }

    // The cached copy when it is there and usable; a copy that is not is deleted with its ETag.
    std::optional<std::string> Cached() const {
        // The error_code overloads do not throw, and a check that fails counts as no copy.
        std::error_code ignored;
        if (!std::filesystem::exists(path, ignored)) return std::nullopt;
        auto text = ReadFile(path);
        if (text && Usable(*text)) return text;
        Log::Warn("The cached copy of {} cannot be used and is deleted", url);
        std::filesystem::remove(path, ignored);
        // The ETag goes with the file, so the next request asks for the full body even if the file
        // could not be removed.
        DevicePrefs::Delete(etagKey);
        DevicePrefs::Save();
        return std::nullopt;
    }

    void Failed(const std::string& failure) const {
        if (!error) {
            // Without an error action nothing is loaded, and the failure goes to the silent debug log only.
            LogUtil::Debug([&] { return failure; });
            return;
        }
        // The error handler hears of the failure only when no usable copy can stand in for the
        // answer. Progress reaches its end either way.
        if (auto text = Cached()) {
            callback(*text);
        } else {
            Fail(failure);
        }
        Progress(1.0f);
    }

    void Answered(const HttpAnswer& answer) const {
        if (answer.failed) {
            Failed(answer.failure);
            return;
        }
        // A 304 carries no body, so the text has to come from the file.
        if (answer.status == 304) {
            if (auto text = Cached()) {
                callback(*text);
            } else {
                // The file may have gone since the request was sent. Blanking the ETag makes the
                // next load unconditional, so it can bring the body again.
                DevicePrefs::SetString(etagKey, "");
                DevicePrefs::Save();
                Fail(std::nullopt);
            }
            return;
        }
        // This check comes before the write, so an unusable body never replaces the good copy that
        // Failed may fall back to.
        if (!Usable(answer.body)) {
            Failed(fmt::format("the answer of {} cannot be used", url));
            return;
        }
        if (auto made = MakeFolder(path.parent_path()); !made) Log::Warn("{}", made.error);
        if (auto written = WriteFileAtomic(path, answer.body, {.ownerOnly = true}); !written) {
            Log::Warn("{}", written.error);
        }
        auto etag = answer.headers.find("etag");
        // An answer without an ETag stores an empty one, which replaces the tag of the previous
        // body and makes the next load unconditional.
        DevicePrefs::SetString(etagKey, etag == answer.headers.end() ? "" : etag->second);
        DevicePrefs::Save();
        callback(answer.body);
        Progress(1.0f);
    }
};

}  // namespace

std::string WWWUtil::VersionKey(std::string_view text) {
    std::string key;
    // Unsigned bytes keep each pair at two digits, also above 127: "ab" gives 61-62.
    for (unsigned char byte : text) {
        if (!key.empty()) key += '-';
        key += fmt::format("{:02X}", byte);
    }
    return key;
}

void WWWUtil::Send(const std::string& url, const Headers& headers, std::function<void(HttpAnswer)> done) {
    if (Http) {
        Http(url, headers, std::move(done));
    } else {
        PlatformGet(url, headers, std::move(done));
    }
}

void WWWUtil::LoadCached(const std::string& url, const std::filesystem::path& path,
                         std::function<void(const std::string&)> callback, std::function<void(float)> progress,
                         std::function<void(const Failure&)> error, std::function<bool(const std::string&)> usable) {
    // Shared ownership keeps the handlers alive after this call returns, until the client lets go
    // of the answer callback.
    auto request = std::make_shared<Request>(Request{url, path, std::move(callback), std::move(progress),
                                                     std::move(error), std::move(usable), VersionKey(url)});
    std::string etag = DevicePrefs::GetString(request->etagKey);
    const std::string pathKey = VersionKey(path.string());
    // Several URLs can share one file. If it is loaded for A, then B, then A again, the stored
    // ETag of A no longer describes the file, and a 304 would hand out B's text as A's.
    if (DevicePrefs::GetString(pathKey) != url) {
        etag.clear();
        DevicePrefs::Delete(request->etagKey);
        DevicePrefs::SetString(pathKey, url);
        DevicePrefs::Save();
    }
    std::error_code ignored;
    // Without a file a 304 would leave nothing to read, so the request goes out unconditionally.
    if (!std::filesystem::exists(path, ignored)) etag.clear();
    Headers headers;
    if (!etag.empty()) headers.emplace_back("If-None-Match", etag);
    Send(url, headers, [request](const HttpAnswer& answer) { request->Answered(answer); });
}

}  // namespace sr
