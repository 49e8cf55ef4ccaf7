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

class MChest;
class Image;
class Label;
class Node;

/// One item of a prize: its picture and count.
struct SailraceChestItem {
    Ref<Node> root;
    Ref<Image> icon;
    Ref<Label> count;
};

/// The items of one prize, as many as there are views for.
struct SailracePlaceInfo {
    std::vector<SailraceChestItem> Items;

    void Set(const MChest* chest);
};

}  // namespace sr
