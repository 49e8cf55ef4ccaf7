#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/random.h"
#include "server/rules/player_state.h"

namespace sr::server {

/// One reward item of an opened chest, with the client's item type number.
struct ChestItem {
    int type = 0;
    std::string typeId;
    std::int64_t count = 0;
};

struct OpenedChest {
    std::string id;
    std::vector<ChestItem> items;
};

/// Opens a chest the player holds: every item of the document's record is drawn by its "chance" (a percentage)
/// and credited, and the chest is no longer pending. None when the player holds no such chest.
std::optional<OpenedChest> OpenChest(PlayerState& state, const nlohmann::ordered_json& project, const std::string& id,
                                     RandomSource& random, TimePoint now);

}  // namespace sr::server
