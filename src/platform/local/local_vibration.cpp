#include "platform/local/local_vibration.h"

#include "base/log.h"

namespace sr {

void LocalVibration::Vibrate(std::chrono::milliseconds length) {
    ++_count;
    Log::Info("vibration: {} ms", length.count());
    _file.Append("vibration", {{"call", "vibrate"}, {"ms", length.count()}});
}

}  // namespace sr
