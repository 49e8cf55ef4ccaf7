#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/tabulon/cell.h"

namespace sr::Tabulon {

/// The typed reads of the spreadsheet store. Documents are named by their name, worksheets by id or by name.
/// Numbers in cells are always written with "." whatever the device's language. Reads from a document without a
/// cache give defaults and empty lists.
class API {
public:
    /// The types read: int, std::int64_t, float and std::string.
    template <class T>
    static T GetValue(const std::string& doc, const Cell& cell, int worksheet);
    template <class T>
    static T GetValue(const std::string& doc, int row, int col, int worksheet) {
        return GetValue<T>(doc, Cell(col, row), worksheet);
    }
    template <class T>
    static bool IsValueOfType(const std::string& doc, const Cell& cell, int worksheet);

    template <class T>
    static std::vector<T> GetList(const std::string& doc, const CellRange& range, int worksheet);
    template <class T>
    static std::vector<T> GetList(const std::string& doc, const CellRange& range, const std::string& worksheet);
    template <class T>
    static std::vector<T> GetArray(const std::string& doc, const CellRange& range, int worksheet) {
        return GetList<T>(doc, range, worksheet);
    }

    template <class K, class V>
    static std::map<K, V> GetDictionary(const std::string& doc, const CellDictionaryRange& range, int worksheet);
    template <class K, class V>
    static std::map<K, V> GetDictionary(const std::string& doc, const CellDictionaryRange& range,
                                        const std::string& worksheet);

    /// The first match in the whole worksheet, row by row.
    static std::optional<Cell> FindCellByContent(const std::string& doc, const std::string& content, int worksheet);
    /// The first match down a column given by its letters.
    static std::optional<Cell> FindCellByContent(const std::string& doc, const std::string& columnLetters,
                                                 const std::string& content, int worksheet);
    /// The first match along a row.
    static std::optional<Cell> FindCellByContent(const std::string& doc, int row, const std::string& content,
                                                 int worksheet);
    static std::vector<Cell> FindCellsByContent(const std::string& doc, const std::string& content, int worksheet);
    static std::vector<Cell> FindCellsByContent(const std::string& doc, const std::string& columnLetters,
                                                const std::string& content, int worksheet);
    static std::vector<Cell> FindCellsByContent(const std::string& doc, int row, const std::string& content,
                                                int worksheet);

    /// A cell's text converted to T: a text not in T's form gives T's default; a number out of T's range throws.
    template <class T>
    static std::optional<T> Convert(const std::string& text);

private:
    static std::string CellText(const std::string& doc, const Cell& cell, int worksheet, bool& loaded);
    static std::vector<std::string> Walk(const std::string& doc, const CellRange& range, int worksheet);
    static std::optional<int> WorksheetId(const std::string& doc, const std::string& worksheet);
};

template <>
std::optional<int> API::Convert<int>(const std::string& text);
template <>
std::optional<std::int64_t> API::Convert<std::int64_t>(const std::string& text);
template <>
std::optional<float> API::Convert<float>(const std::string& text);
template <>
std::optional<std::string> API::Convert<std::string>(const std::string& text);

template <class T>
T API::GetValue(const std::string& doc, const Cell& cell, int worksheet) {
    bool loaded = false;
    const std::string text = CellText(doc, cell, worksheet, loaded);
    if (!loaded) return T{};
    return Convert<T>(text).value_or(T{});
}

template <class T>
bool API::IsValueOfType(const std::string& doc, const Cell& cell, int worksheet) {
    bool loaded = false;
    const std::string text = CellText(doc, cell, worksheet, loaded);
    if (!loaded) return false;
    try {
        return Convert<T>(text).has_value();
    } catch (const std::out_of_range&) {
        return false;
    }
}

template <class T>
std::vector<T> API::GetList(const std::string& doc, const CellRange& range, int worksheet) {
    std::vector<T> values;
    for (const std::string& text : Walk(doc, range, worksheet)) values.push_back(Convert<T>(text).value_or(T{}));
    return values;
}

template <class T>
std::vector<T> API::GetList(const std::string& doc, const CellRange& range, const std::string& worksheet) {
    auto id = WorksheetId(doc, worksheet);
    return id ? GetList<T>(doc, range, *id) : std::vector<T>{};
}

template <class K, class V>
std::map<K, V> API::GetDictionary(const std::string& doc, const CellDictionaryRange& range, int worksheet) {
    const std::vector<K> keys = GetList<K>(doc, range.cellRange, worksheet);
    const std::vector<V> values = GetList<V>(doc, range.GetCellRangeWithOffset(), worksheet);
    std::map<K, V> dictionary;
    for (std::size_t i = 0; i < keys.size(); ++i) dictionary.emplace(keys[i], i < values.size() ? values[i] : V{});
    return dictionary;
}

template <class K, class V>
std::map<K, V> API::GetDictionary(const std::string& doc, const CellDictionaryRange& range,
                                  const std::string& worksheet) {
    auto id = WorksheetId(doc, worksheet);
    return id ? GetDictionary<K, V>(doc, range, *id) : std::map<K, V>{};
}

}  // namespace sr::Tabulon
