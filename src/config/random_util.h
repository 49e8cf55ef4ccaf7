#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "base/random.h"

namespace sr {

/// Random picks and shuffles from the game's shared random sources.
class RandomUtil {
public:
    /// Shuffles in place: while n > 1, draws k in 0 .. n - 1, n = n - 1, swaps k and n.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (std::size_t n = list.size(); n > 1;) {
            const auto k = static_cast<std::size_t>(Random::Below(Random::Shared(), n));
            --n;
            std::swap(list[k], list[n]);
        }
    }

    /// None for an empty list, the element of a one-element list without drawing, else a uniform pick.
    template <class T>
    static std::optional<T> RandomGet(const std::vector<T>& list) {
        if (list.empty()) return std::nullopt;
        if (list.size() == 1) return list.front();
        return list[static_cast<std::size_t>(Random::Range(0, int(list.size())))];
    }
};

/// Millisecond timestamps of the server.
class DateTimeUtil {
public:
    /// Ticks (100 ns since year 1) of 1970-01-01 00:00 UTC.
    static constexpr std::int64_t UtcBaseTime = 621'355'968'000'000'000;
    /// The UTC time, in ticks, that many milliseconds after 1970-01-01.
    static std::int64_t ToDateTime(std::int64_t milliseconds) { return UtcBaseTime + milliseconds * 10'000; }
};

}  // namespace sr
