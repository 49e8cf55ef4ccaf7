#pragma once

#include <functional>
#include <string>

#include "base/reactive.h"
#include "engine/scene/component.h"

namespace sr {

/// Checks once at start-up that the app's cloud services (file storage, analytics, identity, push) are usable,
/// and tells everybody who waits for them.
class FirebaseConfig : public Component {
public:
    /// Asks the cloud services whether they are usable; the answer ("available" or another status) may come on any
    /// thread. Set by the app to the platform's service, or its local stand-in.
    static std::function<void(std::function<void(const std::string& status)>)> CheckDependencies;
    static Reactive<bool> IsInit;

    /// Runs the callback once, the first time the services are usable (at once when they are), unless the owner
    /// ends first.
    static void Check(Owner& owner, std::function<void()> callback);

protected:
    /// Starts the check.
    void OnCreate() override;
};

}  // namespace sr
