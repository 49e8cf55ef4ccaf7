#include "config/tabulon/reader.h"

#include <array>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "base/clock.h"
#include "base/files.h"
#include "base/format.h"
#include "base/log.h"
#include "config/tabulon/settings.h"

namespace sr::Tabulon {

std::map<std::string, SpreadsheetData> Reader::sheets;
std::map<std::string, std::optional<std::string>> Reader::DocsCacheData;

namespace {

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
    if (!text) text = ReadFile(AppDataFolder() / "Cache" / name);
    if (!text) text = ReadFile(AppDataFolder() / "Cache" / (name + ".txt"));
    return DocsCacheData.emplace(name, std::move(text)).first->second;
}

void Reader::RetiveSheetDataLocal(const std::string& name) {
    const auto& cache = GetDocCache(name);
    if (!cache) {
        Log::Warn("{}", "Such TabulonFile doesn't exist");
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
    return WriteJson(node);
}

std::string Reader::TimeLine() {
    return FormatDate(Culture::Current(), Clock::LocalNow(), "dd MMMM, (HH:mm)");
}

void Reader::WriteCache(const std::string& name, const std::string& timeLine) {
    const std::string text = timeLine + "\n" + AsciiJson(sheets[name].ToJson());
    const std::filesystem::path path = Settings::GetCachePath(name);
    if (auto made = MakeFolder(path.parent_path()); !made) throw std::runtime_error(made.error);
    if (auto written = WriteFileAtomic(path, text); !written) throw std::runtime_error(written.error);
    DocsCacheData[name] = text;
}

}  // namespace sr::Tabulon
