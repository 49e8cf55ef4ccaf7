#pragma once

#include "platform/local/event_file.h"
#include "platform/services/vibration.h"

namespace sr {

/// The desktop has no motor: each buzz is a line of service "vibration" in the given file and a line in the log,
/// and is counted, so that a test or a developer can see that the game asked for it.
class LocalVibration final : public Vibration {
public:
    explicit LocalVibration(EventFile& file) : _file(file) {}

    void Vibrate(std::chrono::milliseconds length) override;

    [[nodiscard]] int Count() const { return _count; }

private:
    EventFile& _file;
    int _count = 0;
};

}  // namespace sr
