#pragma once

#include <filesystem>
#include <vector>

namespace bake {

/// Merges the game's text tables into the shipped text cache. Each table is tab-separated UTF-8 with a header
/// line naming its columns "key", "en" and "ru" (in any order), then one text a line; "#" starts a comment line and
/// "\n", "\t" and "\\" stand for a line break, a tab and a backslash. A key without both languages, or a key made
/// twice, fails the bake with the file and line.
///
/// The cache holds one worksheet (id 0): keys down column A from row 2, English in column B, Russian in column C,
/// under a header row. Its first line is the creation time ("18 December, (02:03)"), the rest compact pure-ASCII
/// JSON: {"0": {"1:1": "Key", "2:1": "Kit.Close", "2:2": "Close", ...}}.
void BakeTextTables(const std::vector<std::filesystem::path>& tables, const std::filesystem::path& output);

/// Copies one tab-separated table cell for cell into a cache of the same form (worksheet 0, row 1 is the table's
/// first line), for the sheets of numbers such as the sound volumes.
void BakeSheet(const std::filesystem::path& table, const std::filesystem::path& output);

}  // namespace bake
