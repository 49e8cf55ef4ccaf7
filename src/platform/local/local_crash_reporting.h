#pragma once

#include "platform/local/event_file.h"
#include "platform/services/crash_reporting.h"

namespace sr {

/// Crash reporting on the desktop: what a report would carry, as lines of service "crash" in the given file.
class LocalCrashReporting final : public CrashReporting {
public:
    explicit LocalCrashReporting(EventFile& file) : _file(file) {}

    void SetUserId(const std::string& userId) override {
        _file.Append("crash", {{"call", "userId"}, {"user", userId}});
    }
    void SetCustomKey(const std::string& key, const std::string& value) override {
        _file.Append("crash", {{"call", "key"}, {"key", key}, {"value", value}});
    }

private:
    EventFile& _file;
};

}  // namespace sr
