/*
 * Finds a header cell by its text and walks down that column, turning cells into typed values.
 * Both readers go through the same header lookup and the same blank test, but GetRange steps over
 * blank cells while GetRangeStraight ends at the first one. The templates are defined here and
 * instantiated at the end for strings and floats.
 */
#include "config/config_base.h"

#include <cctype>
#include <stdexcept>

#include <fmt/format.h>

#include "config/tabulon/api.h"
#include "config/tabulon/reader.h"
#include "config/tabulon/settings.h"

namespace sr {

namespace {

constexpr const char* kVolumeDoc = "SoundVolume";
constexpr const char* kConfigDoc = "Config";

// Gives the value as text so that one blank test serves both types. A float never comes out blank:
// 0 becomes "0".
template <class T>
std::string TextForm(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else {
        return fmt::format("{}", value);
    }
}

// An empty text counts as blank too, because all_of is true over no characters. The words "null"
// and "empty" match only in this exact spelling, without spaces around them.
bool Blank(const std::string& text) {
    const bool spaces =
        std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    return spaces || text == "null" || text == "empty";
}

// The header's cell; a registered document without a cache has none and reads as empty.
std::optional<Tabulon::Cell> Header(const std::string& doc, const std::string& header, int index) {
    if (auto cell = Tabulon::API::FindCellByContent(doc, header, index)) return cell;
    // Only a registered document that is not loaded gets here quietly. An unregistered name, or a
    // loaded document without this header, throws.
    if (Tabulon::Settings::Instance().GetDocByName(doc) && !Tabulon::Reader::Document(doc)) return std::nullopt;
    throw std::runtime_error(fmt::format("\"{}\" has no header \"{}\"", doc, header));
}

}  // namespace

template <class T>
std::vector<T> ConfigBase::GetRange(const std::string& startCell, int index) {
    std::vector<Tabulon::Cell> cells;
    return GetRange<T>(startCell, index, cells, 0, kRangeLimitRow);
}

template <class T>
std::vector<T> ConfigBase::GetRange(const std::string& startCell, int index, std::vector<Tabulon::Cell>& cells,
                                    int offsetStartRow, int limitRow) {
    // Cleared before the header lookup, so a caller that reuses the vector never sees cells of an
    // earlier read.
    cells.clear();
    std::vector<T> values;
    const auto header = Header(kVolumeDoc, startCell, index);
    if (!header) return values;
    // The offset counts from the row below the header, while limitRow is an absolute row and is
    // itself not read. With the header in row 4 and an offset of 2, reading starts at row 7.
    for (int row = header->row() + 1 + offsetStartRow; row < limitRow; ++row) {
        const Tabulon::Cell cell(header->col(), row);
        T value = Tabulon::API::GetValue<T>(kVolumeDoc, cell, index);
        if (Blank(TextForm(value))) continue;
        values.push_back(std::move(value));
        // Pushed together with the value, so cells[i] is where values[i] was read.
        cells.push_back(cell);
    }
    return values;
}

template <class T>
std::vector<T> ConfigBase::GetRangeStraight(const std::string& startCell, int index) {
    std::vector<T> values;
    const auto header = Header(kConfigDoc, startCell, index);
    if (!header) return values;
    for (int row = header->row() + 1; row < kStraightLimitRow; ++row) {
        T value = Tabulon::API::GetValue<T>(kConfigDoc, Tabulon::Cell(header->col(), row), index);
        if (Blank(TextForm(value))) break;
        values.push_back(std::move(value));
    }
    return values;
}

// Another value type needs its own lines here and the matching extern declarations in the header,
// or it will not link.
template std::vector<std::string> ConfigBase::GetRange<std::string>(const std::string&, int);
template std::vector<float> ConfigBase::GetRange<float>(const std::string&, int);
template std::vector<std::string> ConfigBase::GetRange<std::string>(const std::string&, int,
                                                                    std::vector<Tabulon::Cell>&, int, int);
template std::vector<float> ConfigBase::GetRange<float>(const std::string&, int, std::vector<Tabulon::Cell>&, int, int);
template std::vector<std::string> ConfigBase::GetRangeStraight<std::string>(const std::string&, int);
template std::vector<float> ConfigBase::GetRangeStraight<float>(const std::string&, int);

}  // namespace sr
