#pragma once

#include <functional>
#include <string>
#include <vector>

#include "config/json_data_util.h"

namespace sr {

/// The settings asset "GlobalObjects": the templates of objects that must exist in every scene, made once per run
/// under one persistent holder. Making them is the scene layer's part, handed in as `Spawn`.
class GlobalObjects {
public:
    std::vector<std::string> Objects;

    /// Makes the holder "[GlobalObjects]" and the listed templates under it, in order; an error ends the walk.
    static std::function<void(const std::vector<std::string>& templates)> Spawn;

    /// The asset; an absent one has no objects.
    static GlobalObjects& Get();
    /// Once per run; an empty list makes nothing and lets a later call try again.
    static void Load();

    static GlobalObjects FromJson(const Json& node);

private:
    static bool _isLoad;
};

}  // namespace sr
