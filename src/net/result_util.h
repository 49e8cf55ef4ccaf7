#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/core.fwd.h"

namespace Corvex {

/// Named text parameters of a result as its handlers get them.
using Params = std::map<std::string, std::string>;

/// Reads the named parameters of a result. Unlike the dictionary handed to result handlers, these take the
/// first parameter of a name.
class ResultUtil {
public:
    /// True when the result answers `request` and some parameter "id" has the text form of `id`.
    static bool Check(const Protocol::Result& result, int request, std::string_view id);
    static bool Check(const Protocol::Result& result, int request, std::int64_t id);
    static std::optional<std::string> Id(const Protocol::Result& result) { return Param(result, "id"); }
    static std::optional<std::string> Param(const Protocol::Result& result, std::string_view key);
    static bool ContainsKey(const Protocol::Result& result, std::string_view key);
    /// Every parameter, in order: a later parameter of a name replaces an earlier one.
    static Params Dictionary(const Protocol::Result& result);
};

}  // namespace Corvex
