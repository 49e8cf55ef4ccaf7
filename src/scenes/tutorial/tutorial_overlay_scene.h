#pragma once

namespace sr {
class Node;
}

namespace sr::scenes {

/// The tutorial's overlay over the whole main screen: the screen block, the dark bands around a lit space, the
/// captain and the text bubble with its OK, and the pointing hand on a layer of its own above every page.
void BuildTutorialOverlay(Node& canvas);

}  // namespace sr::scenes
