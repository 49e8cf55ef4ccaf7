/*
 * Tests reading cached sheets: cell addresses, typed values, walks along rows or columns,
 * dictionaries, searches and the document registry. The fixture registers one document with two
 * worksheets and writes its cache file, and the API finds the cells there by document name,
 * address and worksheet. Gaps, "null" cells and unparsable numbers in that small table drive most
 * of the expectations, so editing a cell can affect several tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/files.h"
#include "config/tabulon/api.h"
#include "config/tabulon/reader.h"
#include "config/tabulon/settings.h"
#include "temp_folder.h"

namespace sr::Tabulon {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Each test gets a fresh folder and registry. The worksheet ids 0 and 7 must match the top-level
// keys of the cache file, whose cells are keyed "row:column", so "3:2" is B3.
class TabulonStore : public testing::Test {
protected:
    void SetUp() override {
        SetAppDataFolder(_folder.Path());
        SetDataFolder(_folder.Path() / "data");
        Settings settings;
        DocTemplate doc;
        doc.name = "Doc";
        doc._worksheets = {{"Sheet1", 0}, {"Other", 7}};
        settings.docs.push_back(doc);
        Settings::SetInstance(settings);
        // Column A: x, y, then empty. Column B: 0.5, 2, abc. Column C: a, b, a. Column D: 1, 2, 3. Row 5 has a gap.
        _folder.Write("Cache/Doc",
                      "18 December, (02:03)\n"
                      R"({"0": {
            "1:1": "x", "2:1": "y", "1:2": "0.5", "2:2": "2", "3:2": "abc", "4:2": "99999999999",
            "1:3": "a", "2:3": "b", "3:3": "a", "1:4": "1", "2:4": "2", "3:4": "3",
            "1:5": "k", "2:5": "null", "3:5": "after"}, "7": {"1:1": "seven"}})");
    }

    test::TempFolder _folder;
};

TEST(TabulonCell, ReadsKeysAsTheSheetWritesThem) {
    const Cell aa10("AA10");
    // Column letters count in base 26 without a zero: AA is 1 * 26 + 1 = 27.
    EXPECT_EQ(aa10.col(), 27);
    EXPECT_EQ(aa10.row(), 10);
    const Cell b0("B0");
    EXPECT_EQ(b0.col(), 1);
    // Row 0 is raised to 1, the first valid row.
    EXPECT_EQ(b0.row(), 1);
    const Cell lower("a2");
    EXPECT_EQ(lower.col(), 1);
    EXPECT_EQ(lower.row(), 2);
    // Lower case gives the same position, but the key keeps the spelling it was built with.
    EXPECT_EQ(lower.key(), "a2");
    // The numeric constructor takes the column first, then the row.
    EXPECT_EQ(Cell(2, 7).key(), "B7");
}

TEST_F(TabulonStore, ReadsValuesWithAPointWhateverTheLanguage) {
    EXPECT_FLOAT_EQ(API::GetValue<float>("Doc", Cell("B1"), 0), 0.5f);
    EXPECT_EQ(API::GetValue<int>("Doc", Cell("B2"), 0), 2);
    // Text that is no number reads as 0, the same as the empty cell Z9. IsValueOfType is what
    // tells "abc" apart from a real 0.
    EXPECT_EQ(API::GetValue<int>("Doc", Cell("B3"), 0), 0);
    EXPECT_FALSE(API::IsValueOfType<float>("Doc", Cell("B3"), 0));
    EXPECT_EQ(API::GetValue<int>("Doc", Cell("Z9"), 0), 0);
    EXPECT_EQ(API::GetValue<std::string>("Doc", Cell("Z9"), 0), "");
    // 99999999999 is a valid number too large for an int, so it throws instead of reading as 0.
    // The 64-bit read takes it.
    EXPECT_THROW(API::GetValue<int>("Doc", Cell("B4"), 0), std::out_of_range);
    EXPECT_EQ(API::GetValue<std::int64_t>("Doc", Cell("B4"), 0), 99'999'999'999);
    EXPECT_EQ(API::GetValue<std::string>("Doc", Cell("A1"), 7), "seven");
    EXPECT_EQ(API::GetValue<int>("Missing", Cell("A1"), 0), 0);
}

TEST_F(TabulonStore, WalksEndAtTheFirstEmptyOrNullCell) {
    EXPECT_THAT(API::GetList<std::string>("Doc", CellRange("A1", RanageDirection::Collumn), 0), ElementsAre("x", "y"));
    // "null" in E2 ends the walk just as a gap does, so "after" in E3 is never reached.
    EXPECT_THAT(API::GetList<std::string>("Doc", CellRange("E1", RanageDirection::Collumn), 0), ElementsAre("k"));
    // "abc" is unparsable but not empty, so it does not end the walk and all four cells count.
    EXPECT_THAT(API::GetList<float>("Doc", CellRange("B1", RanageDirection::Collumn), 0).size(), 4u);
    EXPECT_THAT(API::GetList<std::string>("Doc", CellRange("A1"), "Other"), ElementsAre("seven"));
    CellRange wrapping("A1", RanageDirection::Row);
    wrapping.useLinebreak = true;
    // With one cell per line the walk wraps after A1 to A2 instead of moving on to B1, and ends at
    // the empty A3.
    wrapping.LineLength = 1;
    EXPECT_THAT(API::GetList<std::string>("Doc", wrapping, 0), ElementsAre("x", "y"));
    EXPECT_TRUE(API::GetList<std::string>("Missing", CellRange("A1"), 0).empty());
    EXPECT_TRUE(API::GetList<std::string>("Missing", wrapping, 0).empty());
}

TEST_F(TabulonStore, DictionariesPairByPositionAndKeepTheFirstKey) {
    const CellDictionaryRange range(CellRange("C1", RanageDirection::Collumn), 1, 0);
    // Keys come from column C and values one column to the right, in D. The second "a" in C3 would
    // bring 3, but the first pair stays, so "a" is 1.
    EXPECT_THAT((API::GetDictionary<std::string, int>("Doc", range, 0)), ElementsAre(Pair("a", 1), Pair("b", 2)));
    const CellDictionaryRange shorter(CellRange("C1", RanageDirection::Collumn), 2, 0);  // column E: k
    // Column E ends at its "null" after "k". The key "b" has no partner left and gets an empty
    // text instead of being dropped.
    EXPECT_THAT((API::GetDictionary<std::string, std::string>("Doc", shorter, 0)),
                ElementsAre(Pair("a", "k"), Pair("b", "")));
}

TEST_F(TabulonStore, SearchesTestEmptinessAsSpecified) {
    ASSERT_TRUE(API::FindCellByContent("Doc", "b", 0));
    EXPECT_EQ(API::FindCellByContent("Doc", "b", 0)->key(), "C2");
    // Columns A to E are filled in row 1, so F1 is the first empty cell when searching along the
    // row. A search going down the columns would have met A3 first.
    EXPECT_EQ(API::FindCellByContent("Doc", "", 0)->key(), "F1");
    // Limited to column A, the same search finds nothing, although A3 is empty.
    EXPECT_FALSE(API::FindCellByContent("Doc", std::string("A"), "", 0));
    // C1 and C3 both hold "a": the single search gives the upper one, the plural search gives
    // both.
    EXPECT_EQ(API::FindCellByContent("Doc", std::string("C"), "a", 0)->key(), "C1");
    EXPECT_EQ(API::FindCellsByContent("Doc", std::string("C"), "a", 0).size(), 2u);
    EXPECT_EQ(API::FindCellByContent("Doc", 2, "2", 0)->key(), "B2");
    EXPECT_FALSE(API::FindCellByContent("Unregistered", "x", 0));
}

TEST_F(TabulonStore, ReadsACacheWithoutATimeLineWhole) {
    // The file starts straight with JSON, so its first line must not be dropped as a time line.
    // Plain is not in the registry and is still read by name.
    _folder.Write("Cache/Plain", R"({"0": {"1:1": "whole"}})");
    EXPECT_EQ(API::GetValue<std::string>("Plain", Cell("A1"), 0), "whole");
    // After the time line the content must be an object keyed by worksheet, so an array throws.
    _folder.Write("Cache/Broken", "line\n[1, 2]");
    EXPECT_THROW(API::GetValue<std::string>("Broken", Cell("A1"), 0), std::exception);
}

TEST_F(TabulonStore, RegistryAnswersByNameKeyAndPosition) {
    Settings& settings = Settings::Instance();
    // Position 0 belongs to the "None" entry that heads the names, so documents count from 1 and
    // index 0 gives null.
    EXPECT_EQ(settings.GetDocByIndex(0), nullptr);
    EXPECT_EQ(settings.GetDocByIndex(1)->name, "Doc");
    EXPECT_THAT(settings.GetDocNames(), ElementsAre("None", "Doc"));
    EXPECT_EQ(settings.GetDocByName("Doc")->GetWorksheetName(7), "Other");
    // An id without a worksheet gives the number itself as text.
    EXPECT_EQ(settings.GetDocByName("Doc")->GetWorksheetName(8), "8");
    EXPECT_FALSE(settings.GetDocByName("Doc")->WorksheetExist("Other"));
    EXPECT_TRUE(Settings::Instance().CLIENT_SECRET.empty());
}

}  // namespace
}  // namespace sr::Tabulon
