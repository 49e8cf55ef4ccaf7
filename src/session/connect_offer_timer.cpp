/*
 * Opens the offer's two periods and turns the state into JSON text and back, leaving an unset
 * instant out of the text.
 */
#include "session/connect_offer_timer.h"

#include "base/json.h"

namespace sr {

bool ConnectOfferTimer::Reset(const std::string& tag, std::int64_t now) {
    if (IsActive(now) || !CanRestart(now)) return false;
    _tag = tag;
    _action = now + kActionTicks;
    // Opened at tick 0, the offer is active before 108,000,000,000 and may open again from
    // 114,000,000,000.
    _restart = *_action + kRestartTicks;
    return true;
}

std::string ConnectOfferTimer::Save() const {
    Json saved = Json::object();
    if (_action) saved["action"] = *_action;
    if (_restart) saved["restart"] = *_restart;
    saved["tag"] = _tag;
    return saved.dump();
}

ConnectOfferTimer ConnectOfferTimer::Load(const std::string& saved) {
    ConnectOfferTimer timer;
    // With exceptions switched off, unreadable text parses to a discarded value, which is no
    // object.
    const Json json = Json::parse(saved, nullptr, false);
    if (!json.is_object()) return timer;
    if (const auto it = json.find("action"); it != json.end() && it->is_number_integer()) {
        timer._action = it->get<std::int64_t>();
    }
    if (const auto it = json.find("restart"); it != json.end() && it->is_number_integer()) {
        timer._restart = it->get<std::int64_t>();
    }
    if (const auto it = json.find("tag"); it != json.end() && it->is_string()) timer._tag = it->get<std::string>();
    return timer;
}

}  // namespace sr
