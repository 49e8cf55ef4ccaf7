#pragma once

#include "base/lifetime.h"
#include "platform/local/sheet_desk.h"
#include "platform/services/device.h"

namespace sr {

/// The desktop as a device: sharing shows the text on a sheet with cancel, since there is nothing to share to.
class LocalDevice final : public Device {
public:
    explicit LocalDevice(std::string appVersion) : _appVersion(std::move(appVersion)) {}

    void ShareText(std::string text, std::string chooserTitle, std::function<void(bool shared)> done) override;
    [[nodiscard]] std::string AppVersion() const override { return _appVersion; }

    [[nodiscard]] SheetDesk& Sheets() { return _sheets; }

private:
    std::string _appVersion;
    SheetDesk _sheets;
    Scope _scope;
};

}  // namespace sr
