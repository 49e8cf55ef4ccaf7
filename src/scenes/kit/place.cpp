/*
 * Writes a stored layout onto a node.
 */
#include "scenes/kit/place.h"

#include "engine/scene/node.h"

namespace sr::kit {

void Place::ApplyTo(Node& node) const {
    node.SetAnchors(anchorMin, anchorMax);
    node.SetPivot(pivot);
    // Fill(10) arrives here as {-20, -20}, ten per side.
    node.SetSizeDelta(size);
    node.SetAnchoredPosition(position);
}

}  // namespace sr::kit
