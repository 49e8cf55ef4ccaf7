#pragma once

#include <string>

namespace sr {

/// Plays the raid scenes' sounds by name: through the sound sheet when it voices the name, else the sound of that
/// name itself.
class RaidSound {
public:
    static void Play(const std::string& name);
};

}  // namespace sr
