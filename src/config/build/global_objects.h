#pragma once

#include <string>
#include <vector>

#include "config/json_data_util.h"
#include "engine/scene/node.h"

namespace sr {

class Engine;

/// The settings asset "GlobalObjects": the templates of objects that must exist in every scene, made once per run
/// under one persistent holder, "[GlobalObjects]". A template is a scene factory registered by name with
/// `GlobalObjectTemplate`, so the asset names what a build carries and the code says how each is built.
class GlobalObjects {
public:
    static constexpr const char* kHolderName = "[GlobalObjects]";

    std::vector<std::string> Objects;

    /// The asset; an absent one has no objects.
    static GlobalObjects& Get();
    /// Once per run: the holder, kept across scene loads, with each listed template under it in order, named
    /// after the template and active. An empty list makes nothing and lets a later call try again; a name that no
    /// template has is reported once the walk is done, and the whole holder goes, so a later call starts afresh.
    static void Load(Engine& engine);

    static GlobalObjects FromJson(const Json& node);

    static void Register(std::string name, Template make);

private:
    static bool _isLoad;
};

/// Registers a template of the global objects as the program starts:
/// `const GlobalObjectTemplate kSound{"Sound", BuildSound};`.
struct GlobalObjectTemplate {
    GlobalObjectTemplate(std::string name, Template make);
};

}  // namespace sr
