#include "platform/local/local_browser.h"

#include <cctype>
#include <string_view>

#include "base/log.h"

namespace sr {
namespace {

constexpr std::string_view kMail = "mailto:";
constexpr std::size_t kMaxKept = 64;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

// Percent escapes become their bytes; a broken escape stays as written.
std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

struct Mail {
    std::string to;
    std::string subject;
    std::string body;
};

// "mailto:ADDRESS?subject=S&body=B" taken apart.
Mail ReadMail(std::string_view url) {
    std::string_view rest = url.substr(kMail.size());
    const std::size_t query = rest.find('?');
    Mail mail{Unescape(rest.substr(0, query)), {}, {}};
    if (query == std::string_view::npos) return mail;
    std::string_view fields = rest.substr(query + 1);
    while (!fields.empty()) {
        const std::size_t end = fields.find('&');
        const std::string_view field = fields.substr(0, end);
        const std::size_t equals = field.find('=');
        if (equals != std::string_view::npos) {
            const std::string_view key = field.substr(0, equals);
            if (key == "subject") mail.subject = Unescape(field.substr(equals + 1));
            if (key == "body") mail.body = Unescape(field.substr(equals + 1));
        }
        fields = end == std::string_view::npos ? std::string_view() : fields.substr(end + 1);
    }
    return mail;
}

bool IsMail(std::string_view url) {
    if (url.size() < kMail.size()) return false;
    for (std::size_t i = 0; i < kMail.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != kMail[i]) return false;
    }
    return true;
}

}  // namespace

void LocalBrowser::Open(const std::string& url) {
    Log::Info("browser stand-in: would open {}", url);
    if (_opened.size() == kMaxKept) _opened.erase(_opened.begin());
    _opened.push_back(url);
    Sheet sheet;
    if (IsMail(url)) {
        const Mail mail = ReadMail(url);
        sheet.key = "Mail";
        sheet.args = {mail.to, mail.subject, mail.body};
        sheet.title = "Mail";
        sheet.text = "To: " + mail.to + "\nSubject: " + mail.subject + "\n" + mail.body +
                     "\nNothing is sent from this computer.";
    } else {
        sheet.key = "Browser";
        sheet.args = {url};
        sheet.title = "Browser";
        sheet.text = "Would open " + url + "\nNothing leaves this computer.";
    }
    sheet.buttons = {"Close"};
    _sheets.Open(std::move(sheet), [](std::optional<std::size_t>) {});
}

}  // namespace sr
