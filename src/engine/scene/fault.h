#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace sr::Faults {

/// Where an exception that escaped a hook, handler, call or routine goes. The default logs it as an error (which
/// the driver counts as a failure); tests install one that fails the test.
using Handler = std::function<void(std::string_view place, std::string_view what)>;

void SetHandler(Handler handler);
/// Reports a fault at `place` ("SpinButton.OnFrame on Canvas/Slot/Spin") and goes on.
void Report(std::string_view place, std::string_view what);
/// Reports the exception being handled; call from inside a catch block.
void ReportCurrent(std::string_view place);
/// Faults reported since the start of the process.
std::size_t Count();

/// Runs `body`; an exception leaving it is reported at the place `place()` names. The place is built only then.
template <class Body, class Place>
void Guard(Body&& body, Place&& place) {
    try {
        body();
    } catch (...) {
        ReportCurrent(place());
    }
}

}  // namespace sr::Faults
