#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sr {

/// What a timed offer keeps on the device between runs: the end of its action window, the earliest time it may
/// open again, and the tag of the situation that opened it. Stored under the offer's id as one JSON object without
/// whitespace, each member only when set; times are UTC ticks since year 1 with bit 62 set as the UTC flag, exact
/// 64-bit integers. An empty state is an empty text.
struct TimedOfferState {
    std::optional<std::int64_t> action;   // UTC ticks
    std::optional<std::int64_t> restart;  // UTC ticks
    std::string tag;

    bool operator==(const TimedOfferState&) const = default;

    [[nodiscard]] static std::int64_t EncodeTime(std::int64_t utcTicks);
    [[nodiscard]] static std::int64_t DecodeTime(std::int64_t stored);

    [[nodiscard]] std::string Encode() const;
    /// The state a stored text holds; none for a text that is not such an object (it counts as absent).
    [[nodiscard]] static std::optional<TimedOfferState> Decode(const std::string& text);

    /// The record under `key` in the device store; none when there is none or it cannot be read.
    [[nodiscard]] static std::optional<TimedOfferState> Load(const std::string& key);
    /// Writes the record under `key` and makes it durable at once.
    void Store(const std::string& key) const;
    /// Deletes the record, without flushing.
    static void Delete(const std::string& key);
    [[nodiscard]] static bool Exists(const std::string& key);
};

}  // namespace sr
