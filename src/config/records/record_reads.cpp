/*
 * Holds the record reads that need no template: strict list and object reads, and the registration
 * of late links.
 */
#include "config/records/record_reads.h"

#include <fmt/format.h>

#include "config/game_model.h"

namespace sr::record {

std::vector<int> Ints(const Json& node, std::string_view key) {
    std::vector<int> values;
    const Json* member = JsonDataUtil::Member(&node, key);
    if (!member) return values;
    // An absent list is accepted as empty, but a member of another kind stops the read.
    if (!member->is_array()) throw JsonReadError(fmt::format("\"{}\" should be a list of ints", key));
    for (const Json& value : *member) values.push_back(JsonDataUtil::AsInt(value, key));
    return values;
}

const Json& Required(const Json& node, std::string_view key, std::string_view record) {
    const Json* member = JsonDataUtil::Member(&node, key);
    if (!member || !member->is_object()) {
        throw JsonReadError(fmt::format("{} needs the object \"{}\"", record, key));
    }
    return *member;
}

// The action outlives the caller's scope, so it must not capture the caller's locals by reference.
void Link(std::function<void()> action) {
    GameModel::SubscribeOnBeforeLoadSuccess(std::move(action));
}

}  // namespace sr::record
