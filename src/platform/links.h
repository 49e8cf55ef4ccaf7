#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sr {

/// Opens web and mail links. Only http, https and mailto links are opened: by the browser stand-in when the game
/// has one (nothing leaves the machine), else by the desktop's own programs, the link going to the opener as one
/// argument, never through a shell. Tests record the requests instead. Main thread only.
class Links {
public:
    /// Returns false, opening nothing, for any other scheme or a link with control characters.
    static bool Open(std::string_view url);

    /// From now on `Open` only appends accepted links here (none: open for real again).
    static void RecordInto(std::vector<std::string>* record);
    /// From now on `Open` hands accepted links to `browser` (empty: the desktop's programs again).
    static void Route(std::function<void(const std::string&)> browser);

    [[nodiscard]] static bool Acceptable(std::string_view url);
};

}  // namespace sr
