#pragma once

#include <functional>
#include <string>

namespace sr {

/// What the device itself offers the game: the share sheet for plain text and the app's version.
class Device {
public:
    virtual ~Device() = default;

    /// Offers `text` to the device's share targets under a chooser titled `chooserTitle`; `done` (when given)
    /// hears whether it was shared, on the main thread, never inside this call.
    virtual void ShareText(std::string text, std::string chooserTitle, std::function<void(bool shared)> done) = 0;
    [[nodiscard]] virtual std::string AppVersion() const = 0;
};

}  // namespace sr
