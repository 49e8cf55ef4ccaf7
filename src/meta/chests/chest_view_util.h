#pragma once

#include <functional>

namespace sr {

class MChest;
class Node;

/// Fills a list of a chest's items, a row an item, reusing the rows the list already has.
class ChestViewUtil {
public:
    /// Deactivates every row of `container`; then, for each item in order, takes row i (made by `makeRow` when the
    /// container is shorter), writes the item's count into its first text and its small picture into its first
    /// image, and activates it. A chest that is none leaves the list empty.
    static void Fill(const MChest* chest, Node& container, const std::function<Node&(Node&)>& makeRow);
};

}  // namespace sr
