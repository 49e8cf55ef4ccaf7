/*
 * Tests the path of a text from a cached sheet to a label on screen: lookup by token and language,
 * overrides, placeholder formatting, and the refresh of labels when a document loads or the
 * language changes. The fixture writes a small sheet into a temporary folder and registers it, so
 * lookups read known cells. Language, overrides and settings are reached through static calls, so
 * a step in a test affects the lookups after it. The last test reads a second sheet by column
 * header through the same cache folder.
 */
#include "config/localization.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/files.h"
#include "config/config_base.h"
#include "config/core_model.h"
#include "config/game_model.h"
#include "config/label_localizer.h"
#include "config/m_util.h"
#include "config/tabulon/settings.h"
#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/widgets/label.h"
#include "temp_folder.h"

namespace sr {
namespace {

// Points the folders, the sheet registry and the localization config at a temporary folder that
// lasts as long as the fixture. The registry and the config share the key "texts-key", and
// worksheet id 0 matches the "0" object in the cache file. Cell keys are "row:column" counted from
// 1, so "2:3" is the Russian text of the first token.
class Texts : public testing::Test {
protected:
    void SetUp() override {
        SetAppDataFolder(_folder.Path());
        SetDataFolder(_folder.Path() / "data");
        Tabulon::Settings settings;
        Tabulon::DocTemplate doc;
        doc.key = "texts-key";
        doc.name = "Texts";
        doc._worksheets = {{"Sheet1", 0}};
        settings.docs.push_back(doc);
        Tabulon::Settings::SetInstance(settings);
        LocalizationConfig::SetInstance({"texts-key"});
        // The Russian column ends a row before the tokens do; " hello " repeats "hello" once trimmed.
        _folder.Write("Cache/Texts",
                      "1 January, (00:00)\n"
                      R"({"0": {
            "1:1": "Token", "1:2": "English", "1:3": "Russian",
            "2:1": "hello", "2:2": " Hello {0} ", "2:3": "Privet {0}",
            "3:1": " spaced ", "3:2": "x", "3:3": "y",
            "4:1": "onlyEn", "4:2": "E",
            "5:1": " hello ", "5:2": "second", "5:3": "vtoroy"}})");
    }

    test::TempFolder _folder;
};

TEST_F(Texts, OverridesWinAndMissingTokensShowTheMarker) {
    // The sheet holds " Hello {0} ", and the lookup gives it trimmed. The later row whose token
    // also trims to "hello" does not replace it, so the first row wins.
    EXPECT_EQ(Localization::GetLocalizedString("hello"), "Hello {0}");
    EXPECT_EQ(Localization::GetLocalizedString("spaced"), "x");
    EXPECT_EQ(Localization::GetLocalizedString("nope"), "nope_key_not_found");
    // An override belongs to one language: the Russian one leaves the English reading at "x".
    Localization::Set(LangCode::ru, "spaced", "override ru");
    EXPECT_EQ(Localization::GetLocalizedString("spaced"), "x");
    // Unlike sheet cells, an override is returned with its outer spaces intact.
    Localization::Set(LangCode::en, "spaced", " as stored ");
    EXPECT_EQ(Localization::GetLocalizedString("spaced"), " as stored ");

    // The extension takes its text by value, so it can edit and return it. 10 is the length of
    // "%username%", and a text without that mark passes unchanged.
    Localization::PrepareExtensions.push_back([](std::string text) {
        const auto at = text.find("%username%");
        return at == std::string::npos ? text : text.replace(at, 10, "Sam{");
    });
    Localization::Set(LangCode::en, "greet", "Hi %username%, {0}!");
    // The brace that arrives with the name must stay plain text and must not disturb {0}: "Hi
    // %username%, {0}!" with 3 becomes "Hi Sam{, 3!".
    EXPECT_EQ(MUtil::Tr("greet", 3), "Hi Sam{, 3!");
    EXPECT_EQ(Localization::GetLocalizedString("nope"), "nope_key_not_found");
}

TEST_F(Texts, OtherLanguagesAreReadAfreshAndTheSwitchNotifiesOnce) {
    EXPECT_EQ(Localization::GetLocalizedString("spaced", LangSection::Sheet1, LangCode::ru), "y");
    // Asked for an explicit language that lacks the text, the lookup gives the bare token. Once
    // Russian is the current language, the same gap gives the "_key_not_found" marker further
    // down.
    EXPECT_EQ(Localization::GetLocalizedString("onlyEn", LangSection::Sheet1, LangCode::ru), "onlyEn");
    Scope scope;
    int changes = 0, commands = 0;
    Localization::OnLanguageChanged.Subscribe(scope, [&] { ++changes; });
    Localization::RxChanged.Subscribe(scope, [&] { ++commands; });
    Localization::SetLanguage(LangCode::ru);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(commands, 1);
    EXPECT_EQ(Localization::CurrentLanguage(), LangCode::ru);
    EXPECT_EQ(LocalizationPrefs::CurrentLanguage(), LangCode::ru);
    EXPECT_EQ(MUtil::Tr("hello", "Sam"), "Privet Sam");
    EXPECT_EQ(Localization::GetLocalizedString("onlyEn"), "onlyEn_key_not_found");
    EXPECT_EQ(Localization::GetLocalizedString("hello", LangSection::Sheet1, LangCode::en), "Hello {0}");
    // Setting the language that is already current still notifies, so the count goes from 1 to 2.
    Localization::SetLanguage(LangCode::ru);
    EXPECT_EQ(changes, 2);
}

TEST_F(Texts, TheDocumentsOverridesApplyAfterItsLoad) {
    Scope scope;
    std::vector<std::string> seen;
    // The handler reads the text while it is being notified, so the recorded value shows that the
    // overrides were in place before the notification. One element means it was notified once.
    Localization::OnLanguageChanged.Subscribe(scope,
                                              [&] { seen.push_back(Localization::GetLocalizedString("hello")); });
    // The entry with the id "xx" is what the English reading shows here, while "ru" fills Russian.
    ASSERT_TRUE(CoreModel::Load(R"({"localization": [{"id": "xx", "hello": "from the document"},
                                                     {"id": "ru", "hello": "iz dokumenta"}], "project": {}})"));
    EXPECT_THAT(seen, testing::ElementsAre("from the document"));
    EXPECT_EQ(Localization::GetLocalizedString("hello", LangSection::Sheet1, LangCode::ru), "iz dokumenta");
    // Truncated JSON is reported through the return value, not through an exception.
    EXPECT_FALSE(CoreModel::Load("{\"cut off"));
}

TEST(MUtilFormat, NeverFailsOnAStrayOrOutOfRangePlaceholder) {
    const std::vector<std::string> args{"a", "b"};
    // A placeholder that cannot be filled stays as written, and doubled braces become single ones.
    // "{1,3}" pads "b" on the left to width 3, giving two spaces and "b". "{0:N0}" drops the
    // number format because the argument is text. The index 99999999999 is beyond a 32-bit int and
    // must not overflow or throw.
    const std::pair<const char*, const char*> cases[] = {
        {"{0} and {1}", "a and b"},
        {"{{0}}", "{0}"},
        {"{2}", "{2}"},
        {"{x}", "{x}"},
        {"a } b", "a } b"},
        {"{0", "{0"},
        {"{0:N0}!", "a!"},
        {"{1,3}", "  b"},
        {"{", "{"},
        {"}", "}"},
        {"{99999999999}", "{99999999999}"},
    };
    for (const auto& [format, expected] : cases) EXPECT_EQ(MUtil::Format(format, args), expected) << format;
}

}  // namespace
}  // namespace sr

namespace sr {
namespace {

TEST_F(Texts, LabelsFollowTheDocumentAndTheLanguageAndStopWithTheirComponent) {
    Engine engine;
    Scene& scene = engine.NewScene("Labels");
    Node& root = scene.AddRoot("Root");
    // The label gets "scene text" before a localizer joins its node, so the test can tell an
    // untouched label from a localized one.
    auto labelled = [&](const std::string& name) -> Label& {
        Label& label = root.AddChild(name).Add<Label>();
        label.SetText("scene text");
        return label;
    };
    Label& plain = labelled("Plain");
    plain.GetNode().Add<LabelLocalizer>().Token = "spaced";
    Label& value = labelled("Value");
    auto& withValue = value.GetNode().Add<ValueLabelLocalizer>();
    withValue.Token = "hello";
    withValue.Value = "Sam";
    Node& hundredNode = root.AddChild("Hundred");
    Label& hundred = hundredNode.AddChild("Text").Add<Label>();
    // This localizer sits on the parent while the label is on its child. No value is set, and {0}
    // still comes out as 100.
    hundredNode.Add<FormattedLabelLocalizer>().Token = "hello";
    Label& gone = labelled("Gone");
    gone.GetNode().Add<LabelLocalizer>().Token = "spaced";
    scene.Activate();
    engine.Step(Seconds{1.0 / 30});
    // Before a document is loaded the plain label keeps its scene text, but the formatted one is
    // already filled in.
    EXPECT_EQ(plain.Text(), "scene text");
    EXPECT_EQ(hundred.Text(), "Hello 100");

    // The step lets the engine process the destruction before the load and the language switch
    // send their notifications. `gone` refers into the destroyed node and must not be read from
    // here on.
    gone.GetNode().Destroy();
    engine.Step(Seconds{1.0 / 30});
    ASSERT_TRUE(GameModel::LoadModel(Json::parse(R"({"project": {}})")));
    EXPECT_EQ(plain.Text(), "x");
    EXPECT_EQ(value.Text(), "Hello Sam");

    Localization::SetLanguage(LangCode::ru);
    EXPECT_EQ(plain.Text(), "y");
    EXPECT_EQ(value.Text(), "Privet Sam");
    EXPECT_EQ(hundred.Text(), "Privet 100");
}

TEST_F(Texts, RangeSheetsReadAColumnBelowItsHeader) {
    // This is a copy of the current settings with one document added, so "Texts" stays registered
    // when the instance is replaced.
    Tabulon::Settings settings = Tabulon::Settings::Instance();
    Tabulon::DocTemplate volumes;
    volumes.name = "SoundVolume";
    volumes._worksheets = {{"Sheet1", 0}};
    settings.docs.push_back(volumes);
    Tabulon::Settings::SetInstance(settings);
    _folder.Write("Cache/SoundVolume",
                  "t\n"
                  R"({"0": {"1:1": "ID Clip", "2:1": "click", "4:1": "win", "5:1": "null",
        "6:1": "empty", "7:1": "drum", "1:2": "Volume", "2:2": "0.5", "4:2": "1", "7:2": "0.25"}})");
    std::vector<Tabulon::Cell> cells;
    // The limited read drops the missing row 3 as well as the cells "null" and "empty". `cells` is
    // filled in parallel, which lets a caller trace a value back to its row: "win" is the second
    // value but comes from A4.
    EXPECT_THAT(ConfigBase::GetRange<std::string>("ID Clip", 0, cells, 0, ConfigBase::kRangeLimitRow),
                testing::ElementsAre("click", "win", "drum"));
    std::vector<std::string> rows;
    for (const auto& cell : cells) rows.push_back(cell.key());
    EXPECT_THAT(rows, testing::ElementsAre("A2", "A4", "A7"));
    const auto volumesRead = ConfigBase::GetRange<float>("Volume", 0);
    // Without the limit each row keeps its slot, and index i stands for row i + 2. Index 1 is the
    // missing row 3 and reads 0, index 5 is row 7, and the last index 3497 is row 3499.
    ASSERT_EQ(volumesRead.size(), 3498u);
    EXPECT_FLOAT_EQ(volumesRead[0], 0.5f);
    EXPECT_FLOAT_EQ(volumesRead[1], 0.0f);
    EXPECT_FLOAT_EQ(volumesRead[5], 0.25f);
    EXPECT_THROW(ConfigBase::GetRange<float>("No such header", 0), std::runtime_error);
}

}  // namespace
}  // namespace sr
