#include "platform/local/local_device.h"

#include "base/main_thread.h"

namespace sr {

void LocalDevice::ShareText(std::string text, std::string chooserTitle, std::function<void(bool shared)> done) {
    Sheet sheet;
    sheet.key = "TextShare";
    sheet.args = {chooserTitle, text};
    sheet.title = std::move(chooserTitle);
    sheet.text = std::move(text);
    sheet.buttons = {"Share", "Cancel"};
    _sheets.Open(std::move(sheet), [this, done = std::move(done)](std::optional<std::size_t> button) {
        const bool shared = button == 0;
        MainThread::Post(_scope, [done, shared] {
            if (done) done(shared);
        });
    });
}

}  // namespace sr
