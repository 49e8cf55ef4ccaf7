/*
 * Asks the readiness check once and turns a good answer into a flag that callers of Check wait on.
 */
#include "config/firebase_config.h"

#include "base/log.h"
#include "base/main_thread.h"
#include "base/observable.h"
#include "config/rx_util.h"

namespace sr {

std::function<void(std::function<void(const std::string&)>)> FirebaseConfig::CheckDependencies;
Reactive<bool> FirebaseConfig::IsInit(false);

void FirebaseConfig::OnCreate() {
    if (!CheckDependencies) {
        Log::Error("The cloud services have no readiness check");
        return;
    }
    CheckDependencies([](const std::string& status) {
        // Any other status leaves IsInit false, so waiting callbacks do not run.
        if (status != "available") {
            Log::Error("The cloud services are not usable: {}", status);
            return;
        }
        Log::Info("The cloud services are available");
        // Set through the main thread's queue, so the callbacks that wait on the flag run there.
        MainThread::Post([] { IsInit.Set(true); });
    });
}

// First ends the subscription after one true value, so the callback runs at most once.
void FirebaseConfig::Check(Owner& owner, std::function<void()> callback) {
    RxUtil::IsTrue(Observable<bool>::From(IsInit)).First().Subscribe(owner, [callback = std::move(callback)](bool) {
        callback();
    });
}

}  // namespace sr
