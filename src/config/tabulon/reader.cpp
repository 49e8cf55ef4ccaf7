#include "config/tabulon/reader.h"

#include <array>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "config/config_folders.h"
#include "config/config_log.h"
#include "config/tabulon/settings.h"

namespace sr::Tabulon {

std::map<std::string, SpreadsheetData> Reader::sheets;
std::map<std::string, std::optional<std::string>> Reader::DocsCacheData;

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string CellText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

std::string SpreadsheetData::GetData(int worksheet, const Cell& cell) const {
    auto sheet = _worksheets.find(worksheet);
    if (sheet == _worksheets.end()) return {};
    auto it = sheet->second.find(cell.StoreKey());
    return it == sheet->second.end() ? std::string() : it->second;
}

void SpreadsheetData::SetData(int worksheet, const Cell& cell, std::string text) {
    _worksheets[worksheet][cell.StoreKey()] = std::move(text);
}

Json SpreadsheetData::ToJson() const {
    Json table = Json::object();
    for (const auto& [id, cells] : _worksheets) {
        Json sheet = Json::object();
        for (const auto& [key, text] : cells) sheet[key] = text;
        table[std::to_string(id)] = std::move(sheet);
    }
    return table;
}

const std::optional<std::string>& Reader::GetDocCache(const std::string& name) {
    auto it = DocsCacheData.find(name);
    if (it != DocsCacheData.end()) return it->second;
    auto text = ReadFile(Settings::GetCachePath(name));
    if (!text) text = ReadFile(std::filesystem::path(ConfigFolders::Resources) / "Cache" / name);
    if (!text) text = ReadFile(std::filesystem::path(ConfigFolders::Resources) / "Cache" / (name + ".txt"));
    return DocsCacheData.emplace(name, std::move(text)).first->second;
}

void Reader::RetiveSheetDataLocal(const std::string& name) {
    const auto& cache = GetDocCache(name);
    if (!cache) {
        config_log::Warning("Such TabulonFile doesn't exist");
        return;
    }
    const auto lineEnd = cache->find('\n');
    const Json table = Json::parse(lineEnd == std::string::npos ? *cache : cache->substr(lineEnd + 1));
    if (!table.is_object()) throw JsonReadError(fmt::format("the spreadsheet cache of {} is no table", name));
    SpreadsheetData data;
    for (auto sheet = table.begin(); sheet != table.end(); ++sheet) {
        int id = 0;
        const std::string& key = sheet.key();
        auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
        if (error != std::errc() || end != key.data() + key.size() || !sheet->is_object()) {
            throw JsonReadError(fmt::format("the spreadsheet cache of {} has a bad worksheet \"{}\"", name, key));
        }
        auto& cells = data._worksheets[id];
        for (auto cell = sheet->begin(); cell != sheet->end(); ++cell) cells[cell.key()] = CellText(cell.value());
    }
    sheets[name] = std::move(data);
}

SpreadsheetData* Reader::Document(const std::string& name) {
    auto it = sheets.find(name);
    if (it == sheets.end()) {
        RetiveSheetDataLocal(name);
        it = sheets.find(name);
    }
    return it == sheets.end() ? nullptr : &it->second;
}

std::string Reader::AsciiJson(const Json& node) {
    // The library escapes everything beyond ASCII and the control characters, in lower-case hex; DEL is left.
    const std::string ascii = node.dump(-1, ' ', true, Json::error_handler_t::replace);
    std::string out;
    out.reserve(ascii.size());
    for (char c : ascii) {
        if (c == '\x7f') {
            out += "\\u007f";
        } else {
            out += c;
        }
    }
    return out;
}

std::string Reader::TimeLine() {
    static constexpr std::array<const char*, 12> kMonths{"January",   "February", "March",    "April",
                                                         "May",       "June",     "July",     "August",
                                                         "September", "October",  "November", "December"};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return fmt::format("{:02} {}, ({:02}:{:02})", local.tm_mday, kMonths[local.tm_mon], local.tm_hour, local.tm_min);
}

void Reader::WriteCache(const std::string& name, const std::string& timeLine) {
    const auto path = std::filesystem::path(Settings::GetCachePath(name));
    std::filesystem::create_directories(path.parent_path());
    const std::string text = timeLine + "\n" + AsciiJson(sheets[name].ToJson());
    const auto temporary = path.string() + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) throw std::runtime_error("cannot write " + temporary);
        file << text;
        if (!file.flush()) throw std::runtime_error("cannot write " + temporary);
    }
    std::filesystem::rename(temporary, path);
    DocsCacheData[name] = text;
}

}  // namespace sr::Tabulon
