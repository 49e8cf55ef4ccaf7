#pragma once

#include "engine/widgets/image.h"

namespace sr {

/// Cuts what is drawn under its node to its picture's shape (where the picture's alpha reaches one half), nested
/// masks cutting further. The picture itself shows only with `showMaskGraphic`. Rectangular cuts are cheaper
/// with the node's clipping instead.
class Mask : public Image {
public:
    bool showMaskGraphic = false;
};

}  // namespace sr
