#pragma once

#include <string>
#include <string_view>

namespace sr::Tabulon {

/// A cell address: column (A = 1) and row, both from 1, with its text key such as "B7".
class Cell {
public:
    Cell() = default;
    Cell(int col, int row);
    explicit Cell(std::string_view key);

    [[nodiscard]] int col() const { return _col; }
    [[nodiscard]] int row() const { return _row; }
    [[nodiscard]] const std::string& key() const { return _key; }
    void col(int value);
    void row(int value);
    /// Stores the text as it stands and reads its column letters and row; an absent or zero part keeps the old one.
    void key(std::string_view text);

    /// The key of the store's tables: row, ":", column.
    [[nodiscard]] std::string StoreKey() const { return std::to_string(_row) + ":" + std::to_string(_col); }

    bool operator==(const Cell& other) const { return _col == other._col && _row == other._row; }

private:
    void MakeKey();

    int _col = 1;
    int _row = 1;
    std::string _key = "A1";
};

enum class RanageDirection : int { Row = 0, Collumn = 1 };

/// A walk through cells from a start cell, along a row or down a column, optionally wrapping into lines.
struct CellRange {
    CellRange() = default;
    explicit CellRange(std::string_view start, RanageDirection dir = RanageDirection::Row)
        : direction(dir), StartCell(start) {}

    RanageDirection direction = RanageDirection::Row;
    Cell StartCell;
    bool useLinebreak = false;
    int LineLength = 1;
};

/// The keys' range, and where the values stand relative to it.
struct CellDictionaryRange {
    CellDictionaryRange() = default;
    CellDictionaryRange(CellRange range, int colShift, int rShift)
        : cellRange(std::move(range)), rowShift(rShift), columnShift(colShift) {}

    CellRange cellRange;
    int rowShift = 0;
    int columnShift = 0;

    [[nodiscard]] CellRange GetCellRangeWithOffset() const;
};

}  // namespace sr::Tabulon
