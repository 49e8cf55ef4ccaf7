#pragma once

#include <functional>
#include <string>

#include "base/lifetime.h"
#include "base/reactive.h"

namespace sr {

/// Checks once at start-up that the app's cloud services (file storage, analytics, identity, push) are usable,
/// and tells everybody who waits for them.
class FirebaseConfig : public Owner {
public:
    /// Asks the cloud services whether they are usable; the answer ("available" or another status) may come on any
    /// thread. Set by the app to the platform's service, or its local stand-in.
    static std::function<void(std::function<void(const std::string& status)>)> CheckDependencies;
    static Reactive<bool> IsInit;

    /// Starts the check.
    FirebaseConfig();

    /// Runs the callback once, the first time the services are usable (at once when they are), unless the owner
    /// ends first.
    static void Check(Owner& owner, std::function<void()> callback);
};

}  // namespace sr
