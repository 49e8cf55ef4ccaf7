#pragma once

#include <string>
#include <vector>

#include "config/records/game_enums.h"
#include "config/records/record_reads.h"

namespace sr {

/// A tutorial step: the server's step name and its number in the analytics events.
class MTutorial : public Record {
public:
    explicit MTutorial(const Json& node);

    std::string Id;
    int Step = 0;
};

}  // namespace sr
