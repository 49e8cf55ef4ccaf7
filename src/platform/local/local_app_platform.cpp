#include "platform/local/local_app_platform.h"

#include "base/main_thread.h"

namespace sr {

void LocalAppPlatform::Start() {
    if (_started) return;
    _started = true;
    MainThread::Post(_scope, [this] { _ready.Set(true); });
}

}  // namespace sr
