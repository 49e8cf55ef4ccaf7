#pragma once

#include <string>

namespace sr {

/// Where the configuration finds what ships with the game, and where it keeps what it writes on the device.
struct ConfigFolders {
    /// The shipped settings, caches and texts: $SAILRACE_ASSETS when set, else "assets".
    static std::string Resources;
    /// The player's data folder, readable by its owner only; set by the app.
    static std::string Data;
};

}  // namespace sr
