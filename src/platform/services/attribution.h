#pragma once

#include <string>

#include "base/format.h"

namespace sr {

/// The install-attribution service: paid purchases and the device's push token.
class Attribution {
public:
    virtual ~Attribution() = default;

    /// `eventToken` names the purchase event in the service (a setting).
    virtual void TrackPurchase(const std::string& eventToken, Decimal price, const std::string& currency,
                               const std::string& transactionId) = 0;
    /// A secret: never log it.
    virtual void SetPushToken(const std::string& token) = 0;
};

}  // namespace sr
