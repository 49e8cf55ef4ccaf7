#include "net/result_util.h"

namespace Corvex {

std::optional<std::string> ResultUtil::Param(const Wire::Result& result, std::string_view key) {
    for (const auto& param : result.params) {
        if (param.name == key) return param.value;
    }
    return std::nullopt;
}

bool ResultUtil::ContainsKey(const Wire::Result& result, std::string_view key) {
    return Param(result, key).has_value();
}

}  // namespace Corvex
