/*
 * Builds narrowed streams out of Filter and Map, dropping unwanted values.
 */
#pragma once

#include <memory>
#include <optional>

#include "base/observable.h"

namespace sr {

/// Stream filters used across the game.
class RxUtil {
public:
    /// Only the values that are present.
    template <class T>
    static Observable<T> Safe(const Observable<std::optional<T>>& stream) {
        // The filter must come first, since dereferencing an empty optional is undefined.
        return stream.Filter([](const std::optional<T>& v) { return v.has_value(); })
            .Map([](const std::optional<T>& v) { return *v; });
    }
    template <class T>
    static Observable<std::shared_ptr<T>> Safe(const Observable<std::shared_ptr<T>>& stream) {
        // The pointers pass through unchanged; just the null ones are dropped.
        return stream.Filter([](const std::shared_ptr<T>& v) { return v != nullptr; });
    }
    static Observable<bool> IsTrue(const Observable<bool>& stream) {
        return stream.Filter([](bool v) { return v; });
    }
    static Observable<bool> IsFalse(const Observable<bool>& stream) {
        // The surviving values are still false, not inverted: true, false, false gives false,
        // false.
        return stream.Filter([](bool v) { return !v; });
    }
};

}  // namespace sr
