#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/json_data_util.h"

namespace sr::Tabulon {

struct WorksheetTemplate {
    std::string listName;  // "Sheet1"
    int listId = 0;        // the worksheet's id at the service, and its table's key in the cache
};

/// One registered spreadsheet document. Its name names the cache file and is what every read passes.
class DocTemplate {
public:
    std::string key;
    std::string name;
    std::vector<WorksheetTemplate> _worksheets;
    std::string _creationTime;

    void InitDoc();
    void AddNewWorksheet();
    void RemoveWorksheet(const std::string& worksheet);
    [[nodiscard]] int GetWorksheetId(std::string_view worksheet) const;
    [[nodiscard]] std::string GetWorksheetName(int id) const;
    /// True when at least two worksheets carry the name (the editor's duplicate test).
    [[nodiscard]] bool WorksheetExist(std::string_view worksheet) const;
    [[nodiscard]] bool WorksheetExist(int id) const;
    void UpdateTime(std::string text) { _creationTime = std::move(text); }
    [[nodiscard]] std::vector<std::string> GetWorksheetNames() const;
    [[nodiscard]] const std::vector<WorksheetTemplate>& Worksheets() const { return _worksheets; }
    /// The first line of the cache file, when there is one.
    std::string CreationTime();
};

/// The registry of spreadsheet documents and where their caches live. Loaded from the settings file
/// "TabulonConnectorSettings.json"; the service's endpoints are settings of the build, and its sign-in settings
/// are empty unless a local, untracked settings file gives them.
class Settings {
public:
    static constexpr const char* VERSION_NUMBER = "2.0";
    static constexpr const char* SERVICE_NAME = "TabulonConnector-v2.0";
    static constexpr const char* PATH_ADDING = "Resources/Cache/";
    static constexpr const char* TABULON_URL_END = "#gid=";
    static constexpr const char* SPREADSHEET_URL_END = "&gid=";
    static constexpr const char* SCRIPT_URL_PARAM = "&sheetid=";

    std::vector<DocTemplate> docs;
    std::string CachePath = "Extensions/TabulonConnector";
    std::string TABULON_URL_START;
    std::string SPREADSHEET_URL_START;
    std::string SCRIPT_URL_START;
    std::string CLIENT_ID;
    std::string CLIENT_SECRET;
    std::string SCOPE;
    std::string REDIRECT_URI;

    /// The settings for the run: from the settings file when there is one, else empty.
    static Settings& Instance();
    /// Replaces the settings for the run (the app loads them from its resources; tests make their own).
    static void SetInstance(Settings settings);
    static Settings FromJson(const Json& node);
    /// Points the download endpoints that the build leaves empty at the game server's own spreadsheet service,
    /// whose web address is `web`: local play refreshes its sheets from the local server.
    void UseGameServer(const std::string& web);

    static std::string GetCachePath();
    static std::string GetCachePath(const std::string& name);

    void AddDoc(DocTemplate doc) { docs.push_back(std::move(doc)); }
    void RemoveDoc(const std::string& name);
    [[nodiscard]] int GetDocIndexByName(std::string_view name) const;
    [[nodiscard]] int GetDocIndexByKey(std::string_view key) const;
    [[nodiscard]] DocTemplate* GetDocByName(std::string_view name);
    [[nodiscard]] DocTemplate* GetDocByKey(std::string_view key);
    [[nodiscard]] DocTemplate* GetDocByIndex(int index);
    [[nodiscard]] std::vector<std::string> GetDocNames() const;
};

}  // namespace sr::Tabulon
