#include "platform/links.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

namespace sr {

namespace {

constexpr const char* kOpener = "xdg-open";
constexpr std::string_view kSchemes[] = {"http://", "https://", "mailto:"};

std::atomic<std::vector<std::string>*> recorder = nullptr;

std::function<void(const std::string&)>& Browser() {
    static std::function<void(const std::string&)> browser;
    return browser;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool Links::Acceptable(std::string_view url) {
    for (const char c : url) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    for (const auto scheme : kSchemes) {
        if (StartsWithIgnoringCase(url, scheme) && url.size() > scheme.size()) return true;
    }
    return false;
}

void Links::RecordInto(std::vector<std::string>* record) {
    recorder = record;
}

void Links::Route(std::function<void(const std::string&)> browser) {
    Browser() = std::move(browser);
}

bool Links::Open(std::string_view url) {
    if (!Acceptable(url)) return false;
    if (auto* record = recorder.load()) {
        record->emplace_back(url);
        return true;
    }
    const std::string link(url);
    if (const auto& browser = Browser()) {
        browser(link);
        return true;
    }
    char* argv[] = {const_cast<char*>(kOpener), const_cast<char*>(link.c_str()), nullptr};
    // Two forks: the opener is adopted by init at once, so no child of the game is ever left to reap.
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        if (::fork() == 0) {
            ::setsid();
            ::execvp(kOpener, argv);
            ::_exit(127);
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

}  // namespace sr
