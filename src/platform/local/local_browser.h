#pragma once

#include <string>
#include <vector>

#include "platform/local/sheet_desk.h"

namespace sr {

/// The desktop's browser and mail program as stand-ins: a link that the game opens is shown on a sheet (a mail
/// with its address, subject and text) and written to the log, and nothing leaves the machine.
class LocalBrowser final {
public:
    void Open(const std::string& url);

    /// Every link opened in this run, oldest first.
    [[nodiscard]] const std::vector<std::string>& Opened() const { return _opened; }
    [[nodiscard]] SheetDesk& Sheets() { return _sheets; }

private:
    std::vector<std::string> _opened;
    SheetDesk _sheets;
};

}  // namespace sr
