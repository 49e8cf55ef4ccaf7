#pragma once

#include <cstdint>
#include <string>

#include "protocol/op_code.h"

namespace Corvex {

/// The reason codes that choose how a refused login is handled.
class LoginFailedReasonUtil {
public:
    static std::string Code(LoginFailureReason reason) {
        switch (reason) {
            case LoginFailureReason::Version: return "login.failure.version";
            case LoginFailureReason::Token: return "login.failure.token";
            default: return "login.failure.unknown";
        }
    }
};

}  // namespace Corvex
