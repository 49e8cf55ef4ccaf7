#pragma once

#include <map>
#include <string>

#include "base/lifetime.h"
#include "platform/local/sheet_desk.h"
#include "platform/services/deep_links.h"

namespace sr {

/// Deep links on the desktop. The link that opened the game is given on the command line (an invite names its
/// sender); links are written "sailrace-dash://FEATURE?KEY=VALUE&..." with the metadata form-escaped, so a short
/// link is the link itself. Sharing shows a sheet with the link and cancel. Answers come on a later frame.
class LocalDeepLinks final : public DeepLinks {
public:
    /// `opened` is the metadata of the link that opened the game, empty when none did.
    explicit LocalDeepLinks(std::map<std::string, std::string> opened = {});

    void Start(std::function<void(const LinkOpened&)> opened) override;
    void ShowShareSheet(const LinkProperties& link, std::string message,
                        std::function<void(const LinkResult&)> done) override;
    void ShortLink(const LinkProperties& link, std::function<void(const LinkResult&)> done) override;

    [[nodiscard]] static std::string UrlOf(const LinkProperties& link);
    [[nodiscard]] SheetDesk& Sheets() { return _sheets; }

private:
    std::map<std::string, std::string> _opened;
    SheetDesk _sheets;
    Scope _scope;
};

}  // namespace sr
