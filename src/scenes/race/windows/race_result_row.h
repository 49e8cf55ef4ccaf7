#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/reactive.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"
#include "race/end_sailrace.h"
#include "session/sailrace_handler.h"

namespace sr {

class Image;
class Label;
class Node;
namespace Protocol = Velmora::Protocol;

/// One row of a race table: the place, the face and name, and the three prizes the place earns.
struct RaceResultRow {
    Ref<Node> root;
    Ref<Label> number;
    Ref<Image> avatar;
    Ref<Label> name;
    Ref<Image> background;
    Ref<Node> you;
    Ref<Node> cup;
    std::array<Ref<Node>, 3> prizeParents;  // race points, food, coins
    std::array<Ref<Label>, 3> prizes;
};

/// Fills the rows from a finished race's table in its order, the prizes from the chests of `league` by place.
/// Rows without a player hide; prize texts without a league record or chest hide.
void FillResultRows(std::vector<RaceResultRow>& rows, const Protocol::SailraceHistory& history, int league);

}  // namespace sr
