#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "config/json_data_util.h"
#include "config/tabulon/cell.h"

namespace sr::Tabulon {

/// One loaded spreadsheet document: for each worksheet id, its cells by store key ("2:1" is A2).
class SpreadsheetData {
public:
    /// The cell's text; empty when the worksheet or the cell is absent.
    [[nodiscard]] std::string GetData(int worksheet, const Cell& cell) const;
    void SetData(int worksheet, const Cell& cell, std::string text);
    void RemoveWorksheet(int worksheet) { _worksheets.erase(worksheet); }

    /// The whole table as the cache file holds it.
    [[nodiscard]] Json ToJson() const;

    std::map<int, std::unordered_map<std::string, std::string>> _worksheets;
};

/// Loads spreadsheet caches into memory, once per document, and keeps them for the run.
///
/// A cache file is one line with its creation time, then one JSON object: for each worksheet id a table of cell
/// keys and texts. The file written by the download is plain ASCII; any JSON is read.
class Reader {
public:
    static std::map<std::string, SpreadsheetData> sheets;
    static std::map<std::string, std::optional<std::string>> DocsCacheData;

    /// Loads the document's cache; without one it warns and the document stays unloaded. A cache that is not a
    /// table of tables throws.
    static void RetiveSheetDataLocal(const std::string& name);
    /// The written cache file, else the shipped one; remembered, its absence too.
    static const std::optional<std::string>& GetDocCache(const std::string& name);
    /// The document, loading it on first use; null when it has no cache.
    static SpreadsheetData* Document(const std::string& name);

    /// Writes a document's table as its cache file: the time line, then the ASCII JSON.
    static void WriteCache(const std::string& name, const std::string& timeLine);
    /// JSON without white space, everything outside 32..126 escaped.
    static std::string AsciiJson(const Json& node);
    /// The time line's text: "dd MMMM, (HH:mm)".
    static std::string TimeLine();
};

}  // namespace sr::Tabulon
