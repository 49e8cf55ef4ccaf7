#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/format.h"
#include "config/records/game_enums.h"

namespace sr {

class MShopOffer;

/// Shortcuts that turn keys and records into display texts.
class MUtil {
public:
    /// The localized text of `key`; with arguments it is a format whose {0}, {1}, ... take their text forms.
    /// Formatting never fails: a malformed or out-of-range placeholder stays as written.
    template <class... Args>
    static std::string Tr(const std::string& key, const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return Localized(key);
        } else {
            return sr::Format(Localized(key), args...);
        }
    }

    /// "Chest.item." + the type's name in lower case, localized.
    static std::string Name(ItemType type);
    /// What a shop offer gives, as a text.
    static std::string Value(const MShopOffer& offer);

    /// Composite formatting of texts: "{n}" takes argument n; never fails.
    static std::string Format(std::string_view format, const std::vector<std::string>& arguments);

private:
    static std::string Localized(const std::string& key);
};

}  // namespace sr
