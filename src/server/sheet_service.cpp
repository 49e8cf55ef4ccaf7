/*
 * Answers a sheet request with a text file turned into a single JavaScript-style call around JSON.
 * Query checks both request strings before building a file name from them, then reads the file and
 * passes its text to Answer. Answer needs no folder and works on the text alone.
 */
#include "server/sheet_service.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace sr::server {
namespace {

constexpr std::size_t kMaxKeyLength = 64;
// Nine digits stay below the limit of a 32-bit int, so the conversion in Query cannot overflow.
constexpr std::size_t kMaxWorksheetDigits = 9;
constexpr const char* kCallback = "sheetQuery";

// Dots and slashes are refused, so a key cannot name a path outside the folder.
bool PlainKey(const std::string& key) {
    return !key.empty() && key.size() <= kMaxKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

bool Digits(const std::string& text) {
    return !text.empty() && text.size() <= kMaxWorksheetDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<std::string> SheetService::Query(const std::string& key, const std::string& worksheet) const {
    if (!PlainKey(key) || !Digits(worksheet)) return std::nullopt;
    const int id = std::stoi(worksheet);
    // Leading zeros vanish in the conversion: "007" opens the ".7.tsv" file and "000" means
    // worksheet 0.
    const std::string name = id == 0 ? key + ".tsv" : key + "." + std::to_string(id) + ".tsv";
    std::ifstream in(_folder / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return Answer(text.str());
}

// Bytes that are not valid UTF-8 are replaced in the output instead of making the dump throw.
std::string SheetService::Answer(const std::string& tsv) {
    auto rows = nlohmann::json::array();
    std::istringstream lines(tsv);
    std::string line;
    // A final line end adds no row, but an empty line within the text becomes a row with one null
    // cell.
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto cells = nlohmann::json::array();
        std::size_t at = 0;
        for (;;) {
            const auto tab = line.find('\t', at);
            const std::string cell = line.substr(at, tab == std::string::npos ? std::string::npos : tab - at);
            cells.push_back(cell.empty() ? nlohmann::json(nullptr) : nlohmann::json{{"v", cell}});
            if (tab == std::string::npos) break;
            at = tab + 1;
        }
        rows.push_back({{"c", std::move(cells)}});
    }
    const nlohmann::json table = {{"status", "ok"}, {"table", {{"rows", std::move(rows)}}}};
    // One line: the reader's pattern does not cross a line end, and the dump escapes every one inside a cell.
    return std::string(kCallback) + "(" + table.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ");";
}

}  // namespace sr::server
