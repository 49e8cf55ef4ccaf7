#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/event.h"
#include "config/records/enum_names.h"

namespace sr {

namespace Tabulon {
class DocTemplate;
}

/// The game's languages; a language's texts stand in the spreadsheet column `LangCode` + 1 right of column A.
enum class LangCode : int { en = 0, ru = 1 };
template <>
struct EnumNames<LangCode> {
    static constexpr std::array<std::pair<std::string_view, int>, 2> kNames{{{"en", 0}, {"ru", 1}}};
};

/// A worksheet of the localization document, named by the member's name.
enum class LangSection : int { Sheet1 = 0 };
template <>
struct EnumNames<LangSection> {
    static constexpr std::array<std::pair<std::string_view, int>, 1> kNames{{{"Sheet1", 0}}};
};

class LangCodeUtil {
public:
    /// The language with exactly that code; en for any other text.
    static LangCode To(std::string_view name);
};

/// Which registered spreadsheet document holds the texts. Read from "LocalizationSettings.json".
struct LocalizationConfig {
    static constexpr const char* ConfigAssetName = "LocalizationSettings";
    static constexpr const char* ConfigAssetExtension = ".json";

    std::string LocalizationDocKey;

    static LocalizationConfig& Instance();
    static void SetInstance(LocalizationConfig config);
    /// The registered document whose key is `LocalizationDocKey`, or null.
    static Tabulon::DocTemplate* LocalizationDoc();
};

/// The language the player chose, on the device.
class LocalizationPrefs {
public:
    static constexpr const char* PREFS_LANG_KEY = "TB_PREFS_LANG_KEY";

    static bool HasSavedLocalization();
    /// The stored language; en when nothing, or no language, is stored.
    static LangCode CurrentLanguage();
    static void SaveLocalizationChose(LangCode language);
};

/// The text tables: the current language's spreadsheet texts and the per-language overrides of the configuration
/// document. Lookups here apply no post-processors.
class LocalizationClient {
public:
    LocalizationClient();

    std::string GetLocalizedString(const std::string& token) const;
    std::string GetLocalizedString(const std::string& token, LangSection section) const;
    std::string GetLocalizedString(const std::string& token, LangSection section, LangCode language) const;
    void Set(LangCode language, const std::string& token, const std::string& text);
    /// Changes the language and refills the tables; stores it but does not notify.
    void SetLanguage(LangCode language);
    [[nodiscard]] LangCode CurrentLanguage() const { return _langCode; }
    const std::unordered_map<std::string, std::string>& GetFullSectionLocalization(LangSection section) const;
    void Init() {}

    std::map<std::string, std::unordered_map<std::string, std::string>> SheetDictionary;
    std::map<LangCode, std::unordered_map<std::string, std::string>> ConfigDictionary;

private:
    void FillLocalizationDictionary(LangCode language);

    LangCode _langCode = LangCode::en;
};

/// Every text the player sees, looked up by token in the current language. The configuration document's overrides
/// win over the spreadsheet; every text then passes the post-processors in order. A missing token reads as the
/// token followed by "_key_not_found".
class Localization {
public:
    static constexpr LangCode DefaultLanguage = LangCode::en;
    static constexpr LangSection DefaultSection = LangSection::Sheet1;

    static Event<> OnLanguageChanged;
    static Command<> RxChanged;
    static std::vector<std::function<std::string(std::string)>> PrepareExtensions;

    static std::string GetLocalizedString(const std::string& token);
    static std::string GetLocalizedString(const std::string& token, LangSection section);
    static std::string GetLocalizedString(const std::string& token, LangSection section, LangCode language);
    static void Set(LangCode language, const std::string& token, const std::string& text);
    /// Changes the language, stores it and notifies, also when it is the current one.
    static void SetLanguage(LangCode language);
    /// Tells every label and screen to read its texts again.
    static void NotifyChanged();
    static LangCode CurrentLanguage();
    static const std::unordered_map<std::string, std::string>& GetFullSectionLocalization(
        LangSection section = LangSection::Sheet1);
    static void Init();

private:
    static LocalizationClient& Client();
};

}  // namespace sr
