#pragma once

#include <chrono>

namespace sr {

/// The device's vibration motor: a short buzz that tells the player something happened to them while they look
/// elsewhere. Whether the player wants it is the caller's to decide.
class Vibration {
public:
    virtual ~Vibration() = default;

    virtual void Vibrate(std::chrono::milliseconds length) = 0;
};

}  // namespace sr
