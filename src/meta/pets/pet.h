#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/sailrace.fwd.h"

namespace sr {

class MPet;
class MPetLevel;
namespace Protocol = Velmora::Protocol;

/// The player's state of one pet kind: its level rows, its own experience, whether it is owned, and when its
/// running activation ends. New pets start at level 1, not owned.
class Pet {
public:
    explicit Pet(const MPet& model);

    const MPet* Model;
    const MPetLevel* Level = nullptr;
    /// None at the top level.
    const MPetLevel* NextLevel = nullptr;
    int Xp = 0;
    bool IsBought = false;
    /// UTC ticks; none while the pet is not active.
    std::optional<std::int64_t> DurationTime;

    [[nodiscard]] const std::string& Id() const;
    /// Applies the server's state of this pet; announces a level-up before the level rows change.
    void Set(const Protocol::Pet& state);
};

}  // namespace sr
