#pragma once

#include <string>

namespace sr {

/// Crash reporting: what a crash report would say about the player and the server.
class CrashReporting {
public:
    virtual ~CrashReporting() = default;

    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
};

}  // namespace sr
