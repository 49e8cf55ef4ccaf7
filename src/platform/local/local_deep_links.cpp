#include "platform/local/local_deep_links.h"

#include "base/json.h"
#include "base/main_thread.h"

namespace sr {

LocalDeepLinks::LocalDeepLinks(std::map<std::string, std::string> opened) : _opened(std::move(opened)) {}

std::string LocalDeepLinks::UrlOf(const LinkProperties& link) {
    std::string url = "sailrace-dash://" + UrlFormEscape(link.feature.empty() ? "link" : link.feature);
    char separator = '?';
    for (const auto& [key, value] : link.metadata) {
        url += separator + UrlFormEscape(key) + "=" + UrlFormEscape(value);
        separator = '&';
    }
    return url;
}

void LocalDeepLinks::Start(std::function<void(const LinkOpened&)> opened) {
    MainThread::Post(_scope, [this, opened = std::move(opened)] {
        if (opened) opened({.metadata = _opened, .error = {}});
    });
}

void LocalDeepLinks::ShowShareSheet(const LinkProperties& link, std::string message,
                                    std::function<void(const LinkResult&)> done) {
    const std::string url = UrlOf(link);
    Sheet sheet;
    sheet.key = "LinkShare";
    sheet.args = {message, url};
    sheet.title = "Share";
    sheet.text = message + "\n" + url + "\nNothing leaves this computer.";
    sheet.buttons = {"Share", "Cancel"};
    _sheets.Open(std::move(sheet), [this, url, done = std::move(done)](std::optional<std::size_t> button) {
        LinkResult result = button == 0 ? LinkResult{url, {}} : LinkResult{{}, "cancelled"};
        MainThread::Post(_scope, [done, result] {
            if (done) done(result);
        });
    });
}

void LocalDeepLinks::ShortLink(const LinkProperties& link, std::function<void(const LinkResult&)> done) {
    MainThread::Post(_scope, [done = std::move(done), url = UrlOf(link)] {
        if (done) done({url, {}});
    });
}

}  // namespace sr
