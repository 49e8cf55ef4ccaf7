#pragma once

#include "platform/local/event_file.h"
#include "platform/services/attribution.h"

namespace sr {

/// Install attribution on the desktop: lines of service "attribution" in the given file. The push token is
/// written as its length only.
class LocalAttribution final : public Attribution {
public:
    explicit LocalAttribution(EventFile& file) : _file(file) {}

    void TrackPurchase(const std::string& eventToken, Decimal price, const std::string& currency,
                       const std::string& transactionId) override {
        _file.Append("attribution", {{"call", "purchase"},
                                     {"event", eventToken},
                                     {"price", price.ToDouble()},
                                     {"currency", currency},
                                     {"transaction", transactionId}});
    }
    void SetPushToken(const std::string& token) override {
        _file.Append("attribution", {{"call", "pushToken"}, {"tokenLength", token.size()}});
    }

private:
    EventFile& _file;
};

}  // namespace sr
