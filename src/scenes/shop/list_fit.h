#pragma once

#include "engine/scene/component.h"

namespace sr::scenes {

/// Lets the entries of a shop column grow to fill its frame on a tall screen, so that a short list does not leave
/// the bottom of its frame empty. It sits on the node that holds the column's layout group: while the entries at
/// their own height leave room in the parent (the list's window), each grows alike, up to a limit past which a
/// row would look hollow; a list longer than its window keeps its entries at their own height and scrolls.
class ListFit : public Component {
public:
    /// The entries' own height, as they are made.
    float entryHeight = 0;

    void Fit();

protected:
    void OnLateFrame() override { Fit(); }
};

}  // namespace sr::scenes
