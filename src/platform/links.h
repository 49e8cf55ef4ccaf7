#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sr {

/// Opens web and mail links in the desktop's own programs. Only http, https and mailto links are opened; the link
/// goes to the opener as one argument, never through a shell. Tests record the requests instead.
class Links {
public:
    /// Returns false, opening nothing, for any other scheme or a link with control characters.
    static bool Open(std::string_view url);

    /// From now on `Open` only appends accepted links here (none: open for real again).
    static void RecordInto(std::vector<std::string>* record);

    [[nodiscard]] static bool Acceptable(std::string_view url);
};

}  // namespace sr
