#pragma once

#include "protocol/sailrace.fwd.h"

namespace sr {

/// What the kinds of news mean to the game.
class NewsUtil {
public:
    /// True for the kinds of news that allow a revenge attack: every known kind (an attack, a robbery or a defended
    /// attack); false for any other value the server may send.
    [[nodiscard]] static bool IsRevenger(Velmora::Protocol::NewsType type);
};

}  // namespace sr
