#pragma once

#include <string>
#include <vector>

#include "ship/cut_scene.h"

namespace sr {

/// The crew's dialogues: a scene for each cabin as it becomes the current room, and scenes for some pieces.
[[nodiscard]] const std::vector<CutScene>& ShipCutScenes();

/// The crew picture of a portrait name ("avatar_chief_sad" is Gustavo looking sad); empty for an unknown name.
[[nodiscard]] std::string PortraitAddress(const std::string& name);

}  // namespace sr
