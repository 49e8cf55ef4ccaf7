#include "net/result_util.h"

#include "protocol/core.pb.h"

namespace Corvex {

bool ResultUtil::Check(const Protocol::Result& result, int request, std::string_view id) {
    if (result.Request() != request) return false;
    for (const auto& param : result.Params()) {
        if (param.Name() == "id" && param.Value() == id) return true;
    }
    return false;
}

bool ResultUtil::Check(const Protocol::Result& result, int request, std::int64_t id) {
    return Check(result, request, std::to_string(id));
}

std::optional<std::string> ResultUtil::Param(const Protocol::Result& result, std::string_view key) {
    for (const auto& param : result.Params()) {
        if (param.Name() == key) return param.Value();
    }
    return std::nullopt;
}

bool ResultUtil::ContainsKey(const Protocol::Result& result, std::string_view key) {
    return Param(result, key).has_value();
}

Params ResultUtil::Dictionary(const Protocol::Result& result) {
    Params params;
    for (const auto& param : result.Params()) params[param.Name()] = param.Value();
    return params;
}

}  // namespace Corvex
