/*
 * Turns an offer's two times and its tag into the text kept in the device preferences, and back.
 * Store runs Encode and flushes the preferences; Load runs Decode and reports unreadable text as
 * no state, with a warning. Times gain the flag bit on the way out and lose it on the way in, so
 * callers work with plain ticks.
 */
#include "shop/offers/timed_offer_state.h"

#include "base/json.h"
#include "base/log.h"
#include "platform/preferences.h"

namespace sr {
namespace {

constexpr std::int64_t kUtcFlag = std::int64_t{1} << 62;
constexpr std::int64_t kTickMask = kUtcFlag - 1;

// A missing member is just an unset time, while one of the wrong type clears `readable`, and
// Decode then drops the whole record instead of keeping half of it.
std::optional<std::int64_t> TimeMember(const Json& object, const char* name, bool& readable) {
    const auto it = object.find(name);
    if (it == object.end()) return std::nullopt;
    if (!it->is_number_integer()) {
        readable = false;
        return std::nullopt;
    }
    return TimedOfferState::DecodeTime(it->get<std::int64_t>());
}

}  // namespace

// Masking first leaves bit 62 free for the flag: 5 is stored as 2^62 + 5, and DecodeTime gives 5
// back.
std::int64_t TimedOfferState::EncodeTime(std::int64_t utcTicks) {
    return (utcTicks & kTickMask) | kUtcFlag;
}

std::int64_t TimedOfferState::DecodeTime(std::int64_t stored) {
    return stored & kTickMask;
}

std::string TimedOfferState::Encode() const {
    Json object = Json::object();
    if (action) object["action"] = EncodeTime(*action);
    if (restart) object["restart"] = EncodeTime(*restart);
    if (!tag.empty()) object["tag"] = tag;
    if (object.empty()) return {};
    return object.dump();
}

std::optional<TimedOfferState> TimedOfferState::Decode(const std::string& text) {
    // Encode writes empty text when nothing is set, so it has to read back as an empty state and
    // not as a failure.
    if (text.empty()) return TimedOfferState{};
    // The last argument turns exceptions off; broken text gives a discarded value, which fails the
    // object test below.
    const Json object = Json::parse(text, nullptr, false);
    if (!object.is_object()) return std::nullopt;
    bool readable = true;
    TimedOfferState state;
    state.action = TimeMember(object, "action", readable);
    state.restart = TimeMember(object, "restart", readable);
    if (const auto it = object.find("tag"); it != object.end()) {
        if (it->is_string()) {
            state.tag = it->get<std::string>();
        } else if (!it->is_null()) {
            readable = false;
        }
    }
    if (!readable) return std::nullopt;
    return state;
}

std::optional<TimedOfferState> TimedOfferState::Load(const std::string& key) {
    Preferences& store = Preferences::Device();
    if (!store.Has(key)) return std::nullopt;
    auto state = Decode(store.GetText(key));
    if (!state) Log::Warn("offers: the stored state of {} cannot be read and counts as none", key);
    return state;
}

void TimedOfferState::Store(const std::string& key) const {
    Preferences& store = Preferences::Device();
    store.SetText(key, Encode());
    store.Save();
}

void TimedOfferState::Delete(const std::string& key) {
    Preferences::Device().Delete(key);
}

bool TimedOfferState::Exists(const std::string& key) {
    return Preferences::Device().Has(key);
}

}  // namespace sr
