/*
 * Turns a spin result row of the document into a plain value, throwing on a symbol it cannot
 * recognise instead of using a default.
 */
#include "config/records/m_dropped_result.h"

#include <fmt/format.h>

namespace sr {

namespace {

// Runs inside the member initializers, so a throw here means the row is never constructed.
SlotType Symbol(const Json& node, std::string_view key) {
    auto text = JsonDataUtil::String(&node, key, std::nullopt);
    if (!text) throw JsonReadError(fmt::format("a drop result needs \"{}\"", key));
    // Parsing alone is not enough: the value must also be a declared member of the enum to be
    // accepted.
    auto value = EnumText::TryParse<sr::SlotType>(*text, true);
    if (!value || !EnumText::IsMember(*value)) {
        throw JsonReadError(fmt::format("a drop result's \"{}\" names no symbol: \"{}\"", key, *text));
    }
    return *value;
}

}  // namespace

MDroppedResult::MDroppedResult(const Json& node)
    : SlotType(Symbol(node, "slotType")),
      ResultType(Symbol(node, "resultType")),
      CountSlots(JsonDataUtil::Int(&node, "countSlots", 0)),
      PrizeCount(JsonDataUtil::Int(&node, "prizeCount", 0)) {}

MDroppedResult::MDroppedResult(sr::SlotType slotType, sr::SlotType resultType, int countSlots, int prizeCount)
    : SlotType(slotType), ResultType(resultType), CountSlots(countSlots), PrizeCount(prizeCount) {}

std::string MDroppedResult::ToString() const {
    return fmt::format("SlotType: {} ResultType: {} CountSlots: {} PrizeCount: {}", EnumText::Name(SlotType),
                       EnumText::Name(ResultType), CountSlots, PrizeCount);
}

}  // namespace sr
