#pragma once

#include "base/event.h"
#include "session/sailrace_handler.h"

namespace sr {

/// The signal that the first login of the run is complete, and the connect prompt ("FbConnect") of a returning
/// guest. A player who signed in on the first screens passes at the first complete join; a returning player with
/// an account passes once the own profile arrives; a returning guest answers the prompt first, by playing as
/// guest or by linking an account. Lives on the loading screen and ends with it.
class FirstFBConnect : public SailraceHandler {
public:
    static constexpr const char* UiFbConnect = "FbConnect";

    /// The first login is complete; the loading screen waits for its first execution.
    static Command<> Complete;

    /// Raised in `Init`; what they start is scene data. `IsIos` is never raised.
    Event<> IsIos;
    Event<> IsAndroid;

    // The prompt's buttons.
    void FbAuth();
    void AppleAuth();
    void PlayAsGuest();

protected:
    void Init() override;
    void CompleteJoin() override;
    void Disconnect() override;

private:
    void Check();
    void AfterAuth();

    bool _isFirstAuth = false;
};

}  // namespace sr
