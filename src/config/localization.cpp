/*
 * Finds the text for a token in the current or a given language. The client keeps two tables:
 * sheet texts of the current language, read from the localization document, and overrides given
 * through `Set`, which win. The static `Localization` functions create the client on first use,
 * pass its texts through the post-processors and announce a language change. The chosen language
 * is stored in the device preferences and read back when the client is created.
 */
#include "config/localization.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "base/files.h"
#include "base/log.h"
#include "config/device_prefs.h"
#include "config/json_data_util.h"
#include "config/tabulon/api.h"
#include "config/tabulon/settings.h"

namespace sr {

namespace {

constexpr const char* kLogPrefix = "Localization: ";
constexpr const char* kNotFound = "_key_not_found";
constexpr const char* kNoDocument = "Localization: No Localization doc found, open localization settings.";
constexpr const char* kParseFailed = "Localization: parcing failed: ";

// The casts matter: `std::isspace` is undefined for negative values, which the bytes of non-ASCII
// text can be where char is signed.
std::string Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return std::string(text);
}

// The token and text pairs of one language in one worksheet, trimmed. A token past the end of its language's
// column has no text and is left out; of two tokens that are equal once trimmed, the first wins.
std::unordered_map<std::string, std::string> ReadSection(const std::string& doc, LangSection section,
                                                         LangCode language) {
    const std::string worksheet = EnumText::Name(section);
    const Tabulon::CellRange tokens("A2", Tabulon::RanageDirection::Collumn);
    // The enum's number picks the column: language 0 gives offset 1, right beside the tokens.
    // Renumbering `LangCode` without moving the document's columns would show the wrong language.
    const Tabulon::CellDictionaryRange pairs(tokens, int(language) + 1, 0);
    const auto keys = Tabulon::API::GetList<std::string>(doc, tokens, worksheet);
    const auto texts = Tabulon::API::GetList<std::string>(doc, pairs.GetCellRangeWithOffset(), worksheet);
    std::unordered_map<std::string, std::string> table;
    for (std::size_t i = 0; i < keys.size() && i < texts.size(); ++i)
        table.emplace(Trimmed(keys[i]), Trimmed(texts[i]));
    return table;
}

std::unique_ptr<LocalizationClient>& ClientSlot() {
    static std::unique_ptr<LocalizationClient> client;
    return client;
}

}  // namespace

LangCode LangCodeUtil::To(std::string_view name) {
    for (const auto& [code, value] : EnumNames<LangCode>::kNames) {
        // The match is exact, case included, and an unknown name ends as English.
        if (code == name) return LangCode(value);
    }
    return LangCode::en;
}

LocalizationConfig& LocalizationConfig::Instance() {
    static std::optional<LocalizationConfig> config;
    if (!config) {
        config.emplace();
        const auto path = AppDataFolder() / "settings" / (std::string(ConfigAssetName) + ConfigAssetExtension);
        std::ifstream file(path);
        if (file) {
            std::stringstream text;
            text << file.rdbuf();
            // Parsing without exceptions gives a discarded value for broken text, which is no
            // object. A missing file, broken text or a key that is no string all leave the default
            // key in place, and the file is not tried again.
            const Json node = Json::parse(text.str(), nullptr, false);
            if (node.is_object() && node.contains("LocalizationDocKey") && node["LocalizationDocKey"].is_string()) {
                config->LocalizationDocKey = node["LocalizationDocKey"].get<std::string>();
            }
        }
    }
    return *config;
}

void LocalizationConfig::SetInstance(LocalizationConfig config) {
    // Texts already read stay as they are; the new document key counts from the next fill or the
    // next look-up in another language.
    Instance() = std::move(config);
}

Tabulon::DocTemplate* LocalizationConfig::LocalizationDoc() {
    return Tabulon::Settings::Instance().GetDocByKey(Instance().LocalizationDocKey);
}

bool LocalizationPrefs::HasSavedLocalization() {
    // The client's constructor saves a language too, so this tells a first start only when asked
    // before the client exists.
    return DevicePrefs::Has(PREFS_LANG_KEY);
}

LangCode LocalizationPrefs::CurrentLanguage() {
    const auto stored = DevicePrefs::GetInt(PREFS_LANG_KEY);
    // The stored number may match no language of the enum, so it is checked before use; otherwise
    // English is taken.
    if (stored && EnumText::IsMember(LangCode(*stored))) return LangCode(*stored);
    return LangCode::en;
}

void LocalizationPrefs::SaveLocalizationChose(LangCode language) {
    DevicePrefs::SetInt(PREFS_LANG_KEY, int(language));
}

LocalizationClient::LocalizationClient() {
    for (const auto& [name, value] : EnumNames<LangCode>::kNames) ConfigDictionary[LangCode(value)];
    try {
        _langCode = LocalizationPrefs::CurrentLanguage();
        FillLocalizationDictionary(_langCode);
        // Saved only after the texts were read, so a language whose reading throws is not stored
        // again; English is filled and saved in its place.
        LocalizationPrefs::SaveLocalizationChose(_langCode);
    } catch (const std::exception& error) {
        Log::Warn("{}{}", kParseFailed, error.what());
        _langCode = LangCode::en;
        FillLocalizationDictionary(_langCode);
        LocalizationPrefs::SaveLocalizationChose(_langCode);
    }
}

void LocalizationClient::FillLocalizationDictionary(LangCode language) {
    const Tabulon::DocTemplate* doc = LocalizationConfig::LocalizationDoc();
    if (!doc) {
        Log::Warn("{}", kNoDocument);
        // Returns before the clear, so tables from an earlier fill remain. On the first fill there
        // are none, and every look-up without an override then ends in "Section Not Found".
        return;
    }
    SheetDictionary.clear();
    for (const auto& [name, value] : EnumNames<LangSection>::kNames) {
        SheetDictionary[std::string(name)] = ReadSection(doc->name, LangSection(value), language);
    }
}

std::string LocalizationClient::GetLocalizedString(const std::string& token) const {
    return GetLocalizedString(token, LangSection::Sheet1, _langCode);
}

std::string LocalizationClient::GetLocalizedString(const std::string& token, LangSection section) const {
    return GetLocalizedString(token, section, _langCode);
}

std::string LocalizationClient::GetLocalizedString(const std::string& token, LangSection section,
                                                   LangCode language) const {
    // Overrides carry no section: one set for a token answers in all sections, ahead of the sheet.
    if (auto table = ConfigDictionary.find(language); table != ConfigDictionary.end()) {
        if (auto it = table->second.find(token); it != table->second.end()) return it->second;
    }
    const std::string sectionName = EnumText::Name(section);
    // Only the current language is held in memory. Any other reads its whole section from the
    // document at each call, so this path is costly in a loop. A token missing here comes back
    // bare: "play" stays "play", while in the current language it becomes "play_key_not_found".
    if (language != _langCode) {
        const Tabulon::DocTemplate* doc = LocalizationConfig::LocalizationDoc();
        if (!doc) return token;
        const auto table = ReadSection(doc->name, section, language);
        auto it = table.find(token);
        return it == table.end() ? token : it->second;
    }
    auto sheet = SheetDictionary.find(sectionName);
    if (sheet == SheetDictionary.end()) {
        Log::Warn("{}", fmt::format("{}{} Section Not Found", kLogPrefix, sectionName));
        return token + kNotFound;
    }
    if (auto it = sheet->second.find(token); it != sheet->second.end()) return it->second;
    Log::Warn("{}", fmt::format("{}{} Token Not Found under the {} Section", kLogPrefix, token, sectionName));
    return token + kNotFound;
}

void LocalizationClient::Set(LangCode language, const std::string& token, const std::string& text) {
    // Goes into the override table, which a refill does not touch, so it survives language
    // changes. Labels are not told; `NotifyChanged` does that.
    ConfigDictionary[language][token] = text;
}

void LocalizationClient::SetLanguage(LangCode language) {
    // Neither saves nor announces the change; `Localization::SetLanguage` adds both.
    _langCode = language;
    FillLocalizationDictionary(language);
}

const std::unordered_map<std::string, std::string>& LocalizationClient::GetFullSectionLocalization(
    LangSection section) const {
    // Static, so the returned reference stays good for an unknown section. Otherwise it refers to
    // the live sheet table, which the next language change clears; overrides are not in it.
    static const std::unordered_map<std::string, std::string> empty;
    auto it = SheetDictionary.find(EnumText::Name(section));
    return it == SheetDictionary.end() ? empty : it->second;
}

Event<> Localization::OnLanguageChanged;
Command<> Localization::RxChanged;
std::vector<std::function<std::string(std::string)>> Localization::PrepareExtensions;

LocalizationClient& Localization::Client() {
    auto& client = ClientSlot();
    // The slot is still empty while the constructor runs, so nothing called from there may come
    // back through `Client`, or it would recurse without end. If the constructor throws, the next
    // call tries again.
    if (!client) client = std::make_unique<LocalizationClient>();
    return *client;
}

void Localization::Init() {
    // Creates the client now, so that the first text request does not have to read the document.
    Client();
}

std::string Localization::GetLocalizedString(const std::string& token) {
    return GetLocalizedString(token, DefaultSection, CurrentLanguage());
}

std::string Localization::GetLocalizedString(const std::string& token, LangSection section) {
    return GetLocalizedString(token, section, CurrentLanguage());
}

std::string Localization::GetLocalizedString(const std::string& token, LangSection section, LangCode language) {
    std::string text = Client().GetLocalizedString(token, section, language);
    // A post-processor may add another while it runs; go over the ones present now.
    const auto extensions = PrepareExtensions;
    // Each post-processor gets the result of the one before it, so their order counts. They also
    // see bare and marked tokens that were not found.
    for (const auto& extension : extensions) text = extension(std::move(text));
    return text;
}

void Localization::Set(LangCode language, const std::string& token, const std::string& text) {
    Client().Set(language, token, text);
}

void Localization::SetLanguage(LangCode language) {
    // The order matters: the handlers ask for texts again and must find the new language in place.
    // If reading it throws, nothing is saved or announced.
    Client().SetLanguage(language);
    LocalizationPrefs::SaveLocalizationChose(language);
    NotifyChanged();
}

void Localization::NotifyChanged() {
    // The first handler of the event, from the start, is the reactive command.
    RxChanged.Execute();
    OnLanguageChanged.Raise();
}

LangCode Localization::CurrentLanguage() {
    return Client().CurrentLanguage();
}

const std::unordered_map<std::string, std::string>& Localization::GetFullSectionLocalization(LangSection section) {
    return Client().GetFullSectionLocalization(section);
}

}  // namespace sr
