#pragma once

#include <string>

#include "config/records/record_reads.h"

namespace sr {

/// A kind of pet. A `Cabin` of 999 hides it from the client.
class MPet : public Record {
public:
    explicit MPet(const Json& node);

    std::string Id;
    int MaxLevel = 0;
    int Cabin = 0;  // the zero-based room at which it unlocks
    float AbilityCoef = 0;
    float AbilityChance = 0;

    [[nodiscard]] std::string Name() const;
    [[nodiscard]] std::string Description() const;
};

/// One pet level, shared by every kind.
class MPetLevel : public Record {
public:
    explicit MPetLevel(const Json& node);

    int Level = 0;
    int Exp = 0;
    int DurationTime = 0;  // minutes of one activation
};

}  // namespace sr
