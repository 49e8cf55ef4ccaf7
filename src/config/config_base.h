#pragma once

#include <string>
#include <vector>

#include "config/tabulon/cell.h"

namespace sr {

/// Reads a column of a spreadsheet document by its header: the header's text is searched in the document and the
/// cells below it are read as a list. Reads "SoundVolume" and "Config".
class ConfigBase {
public:
    static constexpr int kRangeLimitRow = 3500;
    static constexpr int kStraightLimitRow = 1000;

    /// Rows below the header in worksheet `index` of "SoundVolume", up to row 3499, skipping blank ones.
    template <class T>
    static std::vector<T> GetRange(const std::string& startCell, int index);
    /// The same, from `offsetStartRow` rows further down, before `limitRow`; `cells` tells each value's row, so
    /// that two columns pair by row. A number column keeps its blank rows as 0.
    template <class T>
    static std::vector<T> GetRange(const std::string& startCell, int index, std::vector<Tabulon::Cell>& cells,
                                   int offsetStartRow, int limitRow);
    /// Down from the header in "Config" to the first blank cell, before row 999.
    template <class T>
    static std::vector<T> GetRangeStraight(const std::string& startCell, int index);
};

extern template std::vector<std::string> ConfigBase::GetRange<std::string>(const std::string&, int);
extern template std::vector<float> ConfigBase::GetRange<float>(const std::string&, int);
extern template std::vector<std::string> ConfigBase::GetRange<std::string>(const std::string&, int,
                                                                           std::vector<Tabulon::Cell>&, int, int);
extern template std::vector<float> ConfigBase::GetRange<float>(const std::string&, int, std::vector<Tabulon::Cell>&,
                                                               int, int);
extern template std::vector<std::string> ConfigBase::GetRangeStraight<std::string>(const std::string&, int);
extern template std::vector<float> ConfigBase::GetRangeStraight<float>(const std::string&, int);

}  // namespace sr
