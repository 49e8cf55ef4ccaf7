/*
 * Converts cell texts to typed values and walks or searches worksheets for the templates in the
 * header. Each read gets its document from Reader; worksheet names and the searches also depend on
 * the document being registered in Settings. Walks and searches have no stored bounds to go by:
 * empty cells tell them where a line or the data ends. A missing document gives an empty result,
 * not an error.
 */
#include "config/tabulon/api.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "config/tabulon/reader.h"
#include "config/tabulon/settings.h"

namespace sr::Tabulon {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Reads a whole trimmed text as an integer. Empty or malformed text gives none, while a
// well-formed number that does not fit the type throws.
template <class I>
std::optional<I> Integer(const std::string& text) {
    std::string_view digits = Trim(text);
    // std::from_chars does not accept a leading plus sign, so it is removed here.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    I value{};
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be used: "12abc" stops at "a" and gives none. Checking this before the
    // range error means that a long digit run followed by letters counts as malformed and does not
    // throw.
    if (end != digits.data() + digits.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) throw std::out_of_range("the cell's number is too large: " + text);
    if (error != std::errc()) return std::nullopt;
    return value;
}

}  // namespace

template <>
std::optional<int> API::Convert<int>(const std::string& text) {
    return Integer<int>(text);
}

template <>
std::optional<std::int64_t> API::Convert<std::int64_t>(const std::string& text) {
    return Integer<std::int64_t>(text);
}

// Follows the same trimming and whole-text rules as Integer. std::from_chars ignores the locale,
// so "1.5" converts, while "1,5" stops at the comma and gives none.
template <>
std::optional<float> API::Convert<float>(const std::string& text) {
    std::string_view digits = Trim(text);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    float value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (end != digits.data() + digits.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) return std::signbit(value) ? -INFINITY : INFINITY;
    if (error != std::errc()) return std::nullopt;
    return value;
}

template <>
std::optional<std::string> API::Convert<std::string>(const std::string& text) {
    return text;
}

// The loaded flag separates a document that is not there from a cell that is merely empty, since
// both return an empty text.
std::string API::CellText(const std::string& doc, const Cell& cell, int worksheet, bool& loaded) {
    const SpreadsheetData* data = Reader::Document(doc);
    loaded = data != nullptr;
    return data ? data->GetData(worksheet, cell) : std::string();
}

std::optional<int> API::WorksheetId(const std::string& doc, const std::string& worksheet) {
    const DocTemplate* registered = Settings::Instance().GetDocByName(doc);
    if (!registered) return std::nullopt;
    return registered->GetWorksheetId(worksheet);
}

// Collects texts from the start cell along a row or column until an empty cell or the text "null".
// With line breaks on, it wraps after LineLength cells: by row from column 2, row 3 with length 3,
// it reads columns 2 to 4 and goes on at column 2 of row 4.
std::vector<std::string> API::Walk(const std::string& doc, const CellRange& range, int worksheet) {
    std::vector<std::string> texts;
    const SpreadsheetData* data = Reader::Document(doc);
    if (!data) return texts;
    const bool byRow = range.direction == RanageDirection::Row;
    const int startCol = range.StartCell.col(), startRow = range.StartCell.row();
    // The position counts cells within the current line from 1 and restarts at each wrap.
    int col = startCol, row = startRow, position = 1;
    auto nextLine = [&] {
        if (byRow) {
            col = startCol;
            ++row;
        } else {
            row = startRow;
            ++col;
        }
        position = 1;
    };
    for (;;) {
        std::string text = data->GetData(worksheet, Cell(col, row));
        if (text.empty()) {
            // An empty first cell of a line always ends the walk, so a one-cell line cannot wrap for ever.
            if (range.useLinebreak && position >= range.LineLength && position > 1) {
                // An empty cell at the end of a line is passed over and adds nothing to the list,
                // so the result can be shorter than the cells covered.
                nextLine();
                continue;
            }
            break;
        }
        // Unlike an empty cell, "null" ends the walk even in the last place of a line.
        if (text == "null") break;
        if (range.useLinebreak && position >= range.LineLength) {
            nextLine();
        } else {
            if (byRow) {
                ++col;
            } else {
                ++row;
            }
            ++position;
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

// Scans row by row from the top left. An empty cell ends its row, so cells to the right of a gap
// are not searched.
std::vector<Cell> API::FindCellsByContent(const std::string& doc, const std::string& content, int worksheet) {
    std::vector<Cell> found;
    if (!Settings::Instance().GetDocByName(doc)) return found;
    const SpreadsheetData* data = Reader::Document(doc);
    if (!data) return found;
    for (int row = 1;; ++row) {
        for (int col = 1;; ++col) {
            const Cell cell(col, row);
            const std::string text = data->GetData(worksheet, cell);
            // Compared before the empty check, so a search for empty text finds the cell that ends
            // each row.
            if (text == content) found.push_back(cell);
            if (text.empty()) {
                // An empty first cell ends the search from row 2 on; an empty first cell in row 1
                // just skips that row.
                if (col == 1 && row >= 2) return found;
                break;
            }
        }
    }
}

std::vector<Cell> API::FindCellsByContent(const std::string& doc, const std::string& columnLetters,
                                          const std::string& content, int worksheet) {
    std::vector<Cell> found;
    if (!Settings::Instance().GetDocByName(doc)) return found;
    const SpreadsheetData* data = Reader::Document(doc);
    if (!data) return found;
    // Row 1 is added just to turn the column letters into a column number.
    const Cell start(columnLetters + "1");
    for (int row = 1;; ++row) {
        const Cell cell(start.col(), row);
        const std::string text = data->GetData(worksheet, cell);
        // The first gap in the column ends the search, and because it is checked before the
        // comparison, empty content matches nothing here.
        if (text.empty()) return found;
        if (text == content) found.push_back(cell);
    }
}

// Searches one row from column 1 and stops at its first empty cell, with the same order of checks
// as the column search.
std::vector<Cell> API::FindCellsByContent(const std::string& doc, int row, const std::string& content, int worksheet) {
    std::vector<Cell> found;
    if (!Settings::Instance().GetDocByName(doc)) return found;
    const SpreadsheetData* data = Reader::Document(doc);
    if (!data) return found;
    for (int col = 1;; ++col) {
        const Cell cell(col, row);
        const std::string text = data->GetData(worksheet, cell);
        if (text.empty()) return found;
        if (text == content) found.push_back(cell);
    }
}

// Collects every match before taking the first, so it costs as much as the full search.
std::optional<Cell> API::FindCellByContent(const std::string& doc, const std::string& content, int worksheet) {
    auto found = FindCellsByContent(doc, content, worksheet);
    return found.empty() ? std::nullopt : std::optional(found.front());
}

std::optional<Cell> API::FindCellByContent(const std::string& doc, const std::string& columnLetters,
                                           const std::string& content, int worksheet) {
    auto found = FindCellsByContent(doc, columnLetters, content, worksheet);
    return found.empty() ? std::nullopt : std::optional(found.front());
}

std::optional<Cell> API::FindCellByContent(const std::string& doc, int row, const std::string& content, int worksheet) {
    auto found = FindCellsByContent(doc, row, content, worksheet);
    return found.empty() ? std::nullopt : std::optional(found.front());
}

}  // namespace sr::Tabulon
