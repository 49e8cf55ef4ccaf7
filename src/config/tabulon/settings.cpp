#include "config/tabulon/settings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/files.h"
#include "base/log.h"

namespace sr::Tabulon {

namespace {

constexpr const char* kSettingsFile = "TabulonConnectorSettings.json";
// The game server's spreadsheet service; the download appends the document key and the worksheet id.
constexpr const char* kServerQuery = "/sheets/query?tq=&key=";
constexpr const char* kServerPublish = "/sheets/publish?key=";

std::optional<Settings>& Loaded() {
    static std::optional<Settings> settings;
    return settings;
}

}  // namespace

void DocTemplate::InitDoc() {
    const auto& registered = Settings::Instance().docs;
    for (std::size_t n = registered.size() + 1;; ++n) {
        std::string candidate = "NewDocument" + std::to_string(n);
        if (std::none_of(registered.begin(), registered.end(),
                         [&](const DocTemplate& d) { return d.name == candidate; })) {
            name = std::move(candidate);
            break;
        }
    }
    _worksheets.push_back({"Sheet1", 0});
}

void DocTemplate::AddNewWorksheet() {
    const int count = int(_worksheets.size());
    _worksheets.push_back({"Sheet" + std::to_string(count + 1), count});
}

void DocTemplate::RemoveWorksheet(const std::string& worksheet) {
    auto it = std::find_if(_worksheets.begin(), _worksheets.end(),
                           [&](const WorksheetTemplate& w) { return w.listName == worksheet; });
    if (it != _worksheets.end()) _worksheets.erase(it);
}

int DocTemplate::GetWorksheetId(std::string_view worksheet) const {
    for (const auto& w : _worksheets) {
        if (w.listName == worksheet) return w.listId;
    }
    return 0;
}

std::string DocTemplate::GetWorksheetName(int id) const {
    for (const auto& w : _worksheets) {
        if (w.listId == id) return w.listName;
    }
    return std::to_string(id);
}

bool DocTemplate::WorksheetExist(std::string_view worksheet) const {
    return std::count_if(_worksheets.begin(), _worksheets.end(),
                         [&](const WorksheetTemplate& w) { return w.listName == worksheet; }) >= 2;
}

bool DocTemplate::WorksheetExist(int id) const {
    return std::count_if(_worksheets.begin(), _worksheets.end(),
                         [&](const WorksheetTemplate& w) { return w.listId == id; }) >= 2;
}

std::vector<std::string> DocTemplate::GetWorksheetNames() const {
    std::vector<std::string> names;
    for (const auto& w : _worksheets) names.push_back(w.listName);
    return names;
}

std::string DocTemplate::CreationTime() {
    std::ifstream file(Settings::GetCachePath(name));
    std::string line;
    if (file && std::getline(file, line)) {
        _creationTime = line;
    } else {
        _creationTime.clear();
    }
    return _creationTime;
}

Settings& Settings::Instance() {
    auto& loaded = Loaded();
    if (!loaded) {
        loaded.emplace();
        const auto path = AppDataFolder() / "settings" / kSettingsFile;
        std::ifstream file(path);
        if (file) {
            std::stringstream text;
            text << file.rdbuf();
            const Json node = Json::parse(text.str(), nullptr, false);
            if (node.is_object()) {
                try {
                    *loaded = FromJson(node);
                } catch (const std::exception& error) {
                    Log::Warn("{}", std::string("The spreadsheet settings cannot be read: ") + error.what());
                }
            }
        }
    }
    return *loaded;
}

void Settings::SetInstance(Settings settings) {
    Loaded() = std::move(settings);
}

Settings Settings::FromJson(const Json& node) {
    Settings settings;
    auto text = [&](const char* key, std::string& field) {
        if (auto value = JsonDataUtil::String(&node, key, std::nullopt)) field = *value;
    };
    text("CachePath", settings.CachePath);
    text("TABULON_URL_START", settings.TABULON_URL_START);
    text("SPREADSHEET_URL_START", settings.SPREADSHEET_URL_START);
    text("SCRIPT_URL_START", settings.SCRIPT_URL_START);
    text("CLIENT_ID", settings.CLIENT_ID);
    text("CLIENT_SECRET", settings.CLIENT_SECRET);
    text("SCOPE", settings.SCOPE);
    text("REDIRECT_URI", settings.REDIRECT_URI);
    JsonDataUtil::ForEach(&node, "docs", [&](const Json& element) {
        DocTemplate doc;
        doc.key = JsonDataUtil::String(&element, "key", std::nullopt).value_or("");
        doc.name = JsonDataUtil::String(&element, "name", std::nullopt).value_or("");
        JsonDataUtil::ForEach(&element, "worksheets", [&](const Json& sheet) {
            doc._worksheets.push_back({JsonDataUtil::String(&sheet, "listName", std::nullopt).value_or(""),
                                       JsonDataUtil::Int(&sheet, "listId", 0)});
        });
        settings.docs.push_back(std::move(doc));
    });
    return settings;
}

void Settings::UseGameServer(const std::string& web) {
    if (web.empty()) return;
    if (SPREADSHEET_URL_START.empty()) SPREADSHEET_URL_START = web + kServerQuery;
    if (SCRIPT_URL_START.empty()) SCRIPT_URL_START = web + kServerPublish;
}

std::string Settings::GetCachePath() {
    return DataFolder().string() + "/" + Instance().CachePath + PATH_ADDING;
}

std::string Settings::GetCachePath(const std::string& name) {
    return GetCachePath() + name + ".txt";
}

void Settings::RemoveDoc(const std::string& name) {
    auto it = std::find_if(docs.begin(), docs.end(), [&](const DocTemplate& d) { return d.name == name; });
    if (it != docs.end()) docs.erase(it);
}

int Settings::GetDocIndexByName(std::string_view name) const {
    for (std::size_t i = 0; i < docs.size(); ++i) {
        if (docs[i].name == name) return int(i) + 1;
    }
    return 0;
}

int Settings::GetDocIndexByKey(std::string_view key) const {
    for (std::size_t i = 0; i < docs.size(); ++i) {
        if (docs[i].key == key) return int(i) + 1;
    }
    return 0;
}

DocTemplate* Settings::GetDocByName(std::string_view name) {
    const int index = GetDocIndexByName(name);
    return index ? &docs[index - 1] : nullptr;
}

DocTemplate* Settings::GetDocByKey(std::string_view key) {
    const int index = GetDocIndexByKey(key);
    return index ? &docs[index - 1] : nullptr;
}

DocTemplate* Settings::GetDocByIndex(int index) {
    return index >= 1 && index <= int(docs.size()) ? &docs[index - 1] : nullptr;
}

std::vector<std::string> Settings::GetDocNames() const {
    std::vector<std::string> names{"None"};
    for (const auto& doc : docs) names.push_back(doc.name);
    return names;
}

}  // namespace sr::Tabulon
