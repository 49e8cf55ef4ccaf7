/*
 * Counts each fault, then passes it to the installed handler, or to the error log while the
 * handler is empty.
 */
#include "engine/scene/fault.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <string>

#include "base/log.h"

namespace sr::Faults {

namespace {

Handler& CurrentHandler() {
    // Built on first use, so it is ready even during static initialisation.
    static Handler handler;
    return handler;
}

std::atomic<std::size_t> faultCount{0};

}  // namespace

void SetHandler(Handler handler) {
    CurrentHandler() = std::move(handler);
}

void Report(std::string_view place, std::string_view what) {
    ++faultCount;
    if (const Handler& handler = CurrentHandler()) {
        handler(place, what);
        return;
    }
    Log::Error("{}: {}", place, what);
}

void ReportCurrent(std::string_view place) {
    try {
        // Rethrowing recovers the exception's type; with none being handled this ends the process.
        throw;
    } catch (const std::exception& e) {
        Report(place, e.what());
    } catch (...) {
        Report(place, "an exception of unknown type");
    }
}

std::size_t Count() {
    return faultCount;
}

}  // namespace sr::Faults
