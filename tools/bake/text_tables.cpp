/*
 * Turns tab-separated tables into a one-worksheet cache file. Both entry points first compare a
 * stamp of the inputs with the one stored beside the output and return early on a match. Otherwise
 * ReadRows yields checked, unescaped rows, the entry point turns them into a flat list of numbered
 * cells, WriteCache replaces the output, and the new stamp is stored last. A bad table throws
 * BakeError before the output is touched.
 */
#include "text_tables.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "bake_error.h"
#include "base/json.h"
#include "content_stamp.h"

namespace bake {

namespace {

constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

struct Cell {
    int row;
    int column;
    std::string text;
};

bool ValidUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte tell how many continuation bytes follow: 0xD0 >> 5 is 6,
        // so one more is expected, while a stray 0x80 fits no pattern, gives -1 and fails the
        // check.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
        if (extra < 0) return false;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        }
        i += extra + 1;
    }
    return true;
}

std::string Unescape(const std::string& file, int line, const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        if (++i == field.size()) throw BakeError(file, "a backslash ends the cell", line);
        switch (field[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case '\\': out += '\\'; break;
            default: throw BakeError(file, std::string("unknown escape \\") + field[i], line);
        }
    }
    return out;
}

/// The rows of a table, each with its line number; comments and blank lines are dropped.
std::vector<std::pair<int, std::vector<std::string>>> ReadRows(const std::filesystem::path& table) {
    std::ifstream in(table, std::ios::binary);
    if (!in) throw BakeError(table.string(), "cannot read the file");
    std::vector<std::pair<int, std::vector<std::string>>> rows;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The byte order mark goes before the tests below; otherwise a first-line comment would
        // not start with '#' and the first header name would carry three extra bytes.
        if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        if (line.empty() || line[0] == '#') continue;
        if (!ValidUtf8(line)) throw BakeError(table.string(), "the line is not UTF-8", number);
        std::vector<std::string> fields;
        std::size_t start = 0;
        while (true) {
            const std::size_t tab = line.find('\t', start);
            // Splitting happens on raw tabs before unescaping, so a written \t stays inside its
            // cell. For the last cell `tab` is npos, and substr cuts the huge length down to the
            // end of the line.
            fields.push_back(Unescape(table.string(), number, line.substr(start, tab - start)));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        rows.emplace_back(number, std::move(fields));
    }
    return rows;
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Cells are written as the game's JSON writer writes them: pure ASCII, lower-case \uXXXX.
void AppendEscaped(std::string& out, const std::string& text) {
    out += sr::WriteJson(sr::Json(text));
}

/// The creation line: from SOURCE_DATE_EPOCH when set, so that a bake can be reproduced, else the time now (UTC).
std::string CreationLine() {
    std::time_t when = std::time(nullptr);
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) when = static_cast<std::time_t>(std::atoll(epoch));
    std::tm utc{};
    gmtime_r(&when, &utc);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02d %s, (%02d:%02d)", utc.tm_mday, kMonths[utc.tm_mon], utc.tm_hour,
                  utc.tm_min);
    return buffer;
}

void WriteCache(const std::vector<Cell>& cells, const std::filesystem::path& output) {
    std::string body = "{\"0\":{";
    bool first = true;
    for (const auto& cell : cells) {
        if (!first) body += ',';
        first = false;
        AppendEscaped(body, std::to_string(cell.row) + ":" + std::to_string(cell.column));
        body += ':';
        AppendEscaped(body, cell.text);
    }
    body += "}}";
    std::filesystem::create_directories(output.parent_path());
    // The text goes to a file beside the output, and only the rename replaces the old cache; the
    // inner block closes the stream first, so that its buffer is flushed before the rename.
    const auto temp = output.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << CreationLine() << '\n' << body;
        if (!out) throw BakeError(output.string(), "cannot write the cache");
    }
    std::filesystem::rename(temp, output);
}

}  // namespace

void BakeTextTables(const std::vector<std::filesystem::path>& tables, const std::filesystem::path& output) {
    ContentStamp stamp;
    stamp.Add("texts");
    for (const auto& table : tables) {
        stamp.Add(table.filename().string());
        stamp.AddFile(table);
    }
    const auto stampFile = output.string() + ".stamp";
    if (stamp.Matches(stampFile, {output})) return;

    std::vector<Cell> cells{{1, 1, "Key"}, {1, 2, "en"}, {1, 3, "ru"}};
    std::map<std::string, std::string> placeOf;  // key -> "file:line" where it was made
    // The row runs on through all tables: with three texts in the first and two in the second,
    // they fill rows 2 to 4 and 5 to 6.
    int row = 2;
    for (const auto& table : tables) {
        const std::string file = table.string();
        const auto rows = ReadRows(table);
        if (rows.empty()) throw BakeError(file, "the table is empty; it needs a header line: key, en, ru");
        std::map<std::string, std::size_t> column;
        // Maps each trimmed header name to its index; a name that appears twice keeps the later
        // column, and names other than the three below are ignored.
        for (std::size_t i = 0; i < rows[0].second.size(); ++i) column[Trim(rows[0].second[i])] = i;
        for (const char* name : {"key", "en", "ru"}) {
            if (!column.contains(name)) {
                throw BakeError(file, std::string("the header line has no \"") + name + "\" column", rows[0].first);
            }
        }
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const int line = rows[r].first;
            const auto& fields = rows[r].second;
            auto field = [&](const char* name) {
                const std::size_t i = column[name];
                // A needed cell beyond the end of a short row reads as empty, and the checks below
                // refuse it with the line number. Trim runs after unescaping, so a \t at either
                // end of a text is dropped, while \n is kept.
                return i < fields.size() ? Trim(fields[i]) : std::string();
            };
            const std::string key = field("key");
            if (key.empty()) throw BakeError(file, "a text without a key", line);
            for (const char* language : {"en", "ru"}) {
                if (field(language).empty()) {
                    throw BakeError(file, "\"" + key + "\" has no " + language + " text", line);
                }
            }
            const std::string place = file + ":" + std::to_string(line);
            // emplace leaves an existing entry alone, so on a repeat `it` still tells where the
            // key was first made, even in another table.
            auto [it, fresh] = placeOf.emplace(key, place);
            if (!fresh) throw BakeError(file, "\"" + key + "\" is already made at " + it->second, line);
            cells.push_back({row, 1, key});
            cells.push_back({row, 2, field("en")});
            cells.push_back({row, 3, field("ru")});
            ++row;
        }
    }
    WriteCache(cells, output);
    // Stored only after the cache is in place, so a bake that throws does not leave a new stamp
    // claiming the output is up to date.
    stamp.Store(stampFile);
}

void BakeSheet(const std::filesystem::path& table, const std::filesystem::path& output) {
    ContentStamp stamp;
    stamp.Add("sheet");
    stamp.AddFile(table);
    const auto stampFile = output.string() + ".stamp";
    if (stamp.Matches(stampFile, {output})) return;

    std::vector<Cell> cells;
    int row = 0;
    for (const auto& [line, fields] : ReadRows(table)) {
        // Counts kept rows, not file lines: dropped comments and blank lines leave no gap.
        ++row;
        for (std::size_t c = 0; c < fields.size(); ++c) {
            // Empty cells are left out but keep their place: a first row of a, nothing, b gives
            // "1:1" and "1:3".
            if (!fields[c].empty()) cells.push_back({row, static_cast<int>(c) + 1, fields[c]});
        }
    }
    if (cells.empty()) throw BakeError(table.string(), "the table is empty");
    WriteCache(cells, output);
    stamp.Store(stampFile);
}

}  // namespace bake
