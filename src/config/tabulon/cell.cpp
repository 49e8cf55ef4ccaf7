#include "config/tabulon/cell.h"

#include <cctype>
#include <charconv>

namespace sr::Tabulon {

Cell::Cell(int col, int row) : _col(col), _row(row) {
    MakeKey();
}

Cell::Cell(std::string_view key) {
    this->key(key);
}

void Cell::col(int value) {
    _col = value;
    MakeKey();
}

void Cell::row(int value) {
    _row = value;
    MakeKey();
}

void Cell::MakeKey() {
    _key = std::string(1, char(64 + _col)) + std::to_string(_row);
}

void Cell::key(std::string_view text) {
    _key = std::string(text);
    const auto digit = text.find_first_of("123456789");
    if (digit == std::string_view::npos) return;
    const std::string_view letters = text.substr(0, digit), number = text.substr(digit);
    int row = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), row);
    if (error != std::errc() || end != number.data() + number.size()) return;
    long long col = 0;
    for (char c : letters) {
        col = col * 26 + (std::toupper(static_cast<unsigned char>(c)) - 'A' + 1);
        if (col > 1'000'000) break;
    }
    if (col > 0 && col <= 1'000'000) _col = int(col);
    if (row > 0) _row = row;
}

CellRange CellDictionaryRange::GetCellRangeWithOffset() const {
    CellRange values = cellRange;
    values.StartCell = Cell(cellRange.StartCell.col() + columnShift, cellRange.StartCell.row() + rowShift);
    return values;
}

}  // namespace sr::Tabulon
