/*
 * Runs the bake program as a child process on small sources written to a temporary folder, then
 * checks its exit code, its messages and the files it leaves. A typical test goes through Write,
 * Baker and Read, with At turning names into full paths for the command line. Sprites take two
 * jobs in order: "sprites" turns each SVG into an intermediate JSON and PNG, and "atlas" packs
 * those into pages, which are read back through the engine's own AtlasLayout and PixelDecoder. So
 * the baker's output and the engine's readers are tested against each other.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/assets/atlas_layout.h"
#include "engine/assets/pixel_decoder.h"

namespace {

namespace fs = std::filesystem;

struct BakeRun {
    int exitCode;
    std::string output;
};

class Bake : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folders.
        // Tests within one process reuse the name, which works because TearDown removes the folder
        // after each.
        _folder = fs::temp_directory_path() / ("sailrace-bake-" + std::to_string(getpid()));
        fs::create_directories(_folder);
    }
    void TearDown() override { fs::remove_all(_folder); }

    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path path = _folder / name;
        fs::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a baker can open it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened reads as an empty string, so a missing output shows up in
        // the caller's comparison.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static BakeRun Baker(const std::string& arguments) {
        // popen captures standard output only; the redirect adds the error stream, where messages
        // may go. The shell splits the arguments at blanks, so paths are expected to hold none.
        const std::string command = std::string(SAILRACE_BAKE_PROGRAM) + " " + arguments + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
        const int status = pclose(pipe);
        return {WEXITSTATUS(status), output};
    }
    std::string At(const std::string& name) const { return (_folder / name).string(); }

    fs::path _folder;
};

// The four slice numbers all differ, so a mixed-up side would show in the borders. The pivot
// differs from the (0.5, 0.5) that a sprite without data-pivot gets.
constexpr const char* kPanel = R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80"
    data-pivot="0.5 0" data-slice="10 20 30 40">
  <rect width="120" height="80" fill="#36a52c"/>
</svg>)";

// The level-2 square covers the first one completely, so a single centre pixel tells which level
// was drawn.
constexpr const char* kCrate = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" data-levels="2">
  <rect width="40" height="40" fill="#1b2440"/>
  <rect class="level-2" width="40" height="40" fill="#ffffff"/>
</svg>)";

TEST_F(Bake, PacksSpritesIntoAnAtlasThatReadsBackWithRectsBordersPivotsAndLevels) {
    Write("art/panel.svg", kPanel);
    Write("art/crate.svg", kCrate);
    for (const char* stem : {"panel", "crate"}) {
        // Nothing here creates work/ or out/; the baker has to make the folders of its outputs
        // itself.
        const BakeRun run = Baker("sprites " + At(std::string("art/") + stem + ".svg") + " " +
                                  At(std::string("work/") + stem + ".json"));
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    const BakeRun packed = Baker("atlas test " + At("out") + " " + At("work/panel.json") + " " + At("work/crate.json"));
    ASSERT_EQ(packed.exitCode, 0) << packed.output;

    std::string error;
    const auto layout = sr::AtlasLayout::Parse(Read(_folder / "out/test.atlas.json"), error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(layout.pages.size(), 1u);
    EXPECT_FALSE(layout.pagesOnDemand) << "only level pages load on demand";
    const sr::PixelImage page = sr::PixelDecoder::DecodeFile(_folder / "out" / layout.pages[0], error);
    // The pixel lookups below index straight into this page, so the test ends here if it did not
    // decode.
    ASSERT_FALSE(page.Empty()) << error;

    std::map<std::string, sr::AtlasLayout::Entry> byName;
    for (const auto& entry : layout.sprites) byName[entry.name] = entry;
    ASSERT_EQ(byName.size(), 3u) << "panel, crate_1 and crate_2";

    const auto& panel = byName.at("panel");
    EXPECT_EQ(panel.pixels.width, 120);
    EXPECT_EQ(panel.pixels.height, 80);
    EXPECT_EQ(panel.borders, (sr::Borders{40, 30, 20, 10})) << "written top right bottom left, kept as l b r t";
    EXPECT_EQ(panel.pivot, sr::Vec2(0.5f, 0.0f));
    EXPECT_EQ(byName.at("crate_1").pivot, sr::Vec2(0.5f, 0.5f));

    auto centre = [&](const sr::AtlasLayout::Entry& e) {
        const int x = static_cast<int>(e.pixels.x + e.pixels.width / 2),
                  y = static_cast<int>(e.pixels.y + e.pixels.height / 2);
        // Pixels are stored row by row, four bytes each. A 120x80 sprite at (0, 0) on a page 256
        // wide has its centre at (60, 40), so its bytes start at (40 * 256 + 60) * 4 = 41200.
        const auto* p = &page.rgba[(static_cast<std::size_t>(y) * page.width + x) * 4];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(centre(panel), (std::vector<int>{0x36, 0xa5, 0x2c, 255}));
    EXPECT_EQ(centre(byName.at("crate_1")), (std::vector<int>{0x1b, 0x24, 0x40, 255})) << "level 1 hides level 2";
    EXPECT_EQ(centre(byName.at("crate_2")), (std::vector<int>{255, 255, 255, 255}));
}

TEST_F(Bake, LevelPagesGiveEachLevelPagesOfItsOwnAndTheRestTheFirst) {
    Write("art/panel.svg", kPanel);
    Write("art/crate.svg", kCrate);
    // Swapping the seven characters of the level-1 colour gives a second levelled sprite, needed
    // to show that equal levels of different sprites share a page.
    Write("art/barrel.svg", std::string(kCrate).replace(std::string(kCrate).find("#1b2440"), 7, "#804020"));
    for (const char* stem : {"panel", "crate", "barrel"}) {
        const BakeRun run = Baker("sprites " + At(std::string("art/") + stem + ".svg") + " " +
                                  At(std::string("work/") + stem + ".json"));
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    const BakeRun packed = Baker("atlas --level-pages test " + At("out") + " " + At("work/panel.json") + " " +
                                 At("work/crate.json") + " " + At("work/barrel.json"));
    ASSERT_EQ(packed.exitCode, 0) << packed.output;
    std::string error;
    const auto layout = sr::AtlasLayout::Parse(Read(_folder / "out/test.atlas.json"), error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_TRUE(layout.pagesOnDemand);
    ASSERT_EQ(layout.pages.size(), 3u);
    std::map<std::string, int> pageOf;
    for (const auto& entry : layout.sprites) pageOf[entry.name] = entry.page;
    // Page 0 holds the sprite without levels and page N holds level N, hence three pages for two
    // levels.
    EXPECT_EQ(pageOf, (std::map<std::string, int>{
                          {"barrel_1", 1}, {"barrel_2", 2}, {"crate_1", 1}, {"crate_2", 2}, {"panel", 0}}));
}

TEST_F(Bake, AnUnchangedSourceIsNotBakedAgainAndAChangedOneIs) {
    const fs::path svg = Write("art/panel.svg", kPanel);
    const std::string args = "sprites " + svg.string() + " " + At("work/panel.json");
    ASSERT_EQ(Baker(args).exitCode, 0);
    const fs::path png = _folder / "work/panel.png";
    // The marker stands in for the baked picture: a second bake that wrote the file again would
    // wipe it out. The first bake has to come before, as it creates work/ and the stamp.
    std::ofstream(png, std::ios::binary) << "marker";
    ASSERT_EQ(Baker(args).exitCode, 0);
    EXPECT_EQ(Read(png), "marker") << "the content stamp matched, so the output stays";

    // An XML comment after the root element changes no pixel, yet it has to trigger a new bake,
    // because the source text is what counts.
    Write("art/panel.svg", std::string(kPanel) + "\n<!-- edited -->\n");
    ASSERT_EQ(Baker(args).exitCode, 0);
    EXPECT_NE(Read(png), "marker");
}

TEST_F(Bake, ABrokenSourceFailsNamingItsFileAndLine) {
    const struct {
        const char* job;
        const char* file;
        const char* text;
        const char* place;
    } cases[] = {
        {"sprites", "broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\"><rect",
         "broken.svg: error"},
        {"sprites", "sizeless.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "sizeless.svg: error"},
        {"sound", "bad.sox", "# a click\nsynth 0.05 sine 900\nsynth nonsense\n", "bad.sox:3: error"},
        {"tune", "bad.abc", "X:1\nT:Bad\nM:4/4\nL:1/8\nK:G\nG2B2 d2[[ |\n", "bad.abc:6: error"},
        {"texts", "kit.tsv", "key\ten\tru\nKit.Close\tClose\tЗакрыть\nKit.Title\tTitle\n", "kit.tsv:3: error"},
        {"texts", "twice.tsv", "key\ten\tru\nA\ta\tа\nA\tb\tб\n", "twice.tsv:3: error"},
    };
    for (const auto& c : cases) {
        const fs::path source = Write(c.file, c.text);
        const std::string job = c.job;
        // The texts job takes its output first, since any number of tables may follow; the other
        // jobs take the source first.
        const std::string args = job == "texts"
                                     ? job + " " + At("out.txt") + " " + source.string()
                                     : job + " " + source.string() + " " + At(std::string("out/") + c.file + ".out");
        const BakeRun run = Baker(args);
        EXPECT_EQ(run.exitCode, 1) << c.file;
        EXPECT_NE(run.output.find(c.place), std::string::npos) << c.file << " said: " << run.output;
    }
    EXPECT_FALSE(fs::exists(_folder / "out.txt")) << "a failed bake leaves no cache";
}

TEST_F(Bake, TextTablesBecomeOnePureAsciiCacheOfKeysAndBothLanguages) {
    const fs::path kit =
        Write("texts/kit.tsv", "key\ten\tru\n# the offer window\nKit.Offer.Title\tDeckhand's Pack\tНабор юнги\n");
    // This table puts its columns in another order than the first one. The doubled backslash
    // writes a backslash and an n into the file, which the cache has to return as a real line
    // break.
    const fs::path shop = Write("texts/shop.tsv", "ru\tkey\ten\nЦена {0}\tShop.Price\tPrice {0}\\nnow\n");
    const BakeRun run = Baker("texts " + At("Cache/Localization.txt") + " " + kit.string() + " " + shop.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::string cache = Read(_folder / "Cache/Localization.txt");
    const auto lineEnd = cache.find('\n');
    ASSERT_NE(lineEnd, std::string::npos);
    // The first line is a date stamp of the form "05 March, (12:30)"; only what follows it is
    // JSON.
    EXPECT_TRUE(std::regex_match(cache.substr(0, lineEnd), std::regex(R"(\d\d [A-Z][a-z]+, \(\d\d:\d\d\))")))
        << cache.substr(0, lineEnd);
    const std::string body = cache.substr(lineEnd + 1);
    // A line break is 10 and fails this range too, so the whole body has to be a single line.
    // Bytes of raw UTF-8 fail whether char is signed or not.
    for (char c : body) ASSERT_TRUE(c >= 32 && c <= 126) << "the body is pure ASCII";
    EXPECT_NE(body.find("\\u041d\\u0430\\u0431\\u043e\\u0440"), std::string::npos) << "lower-case \\u escapes";
    // The first blank after the "2:1" key has to be the one inside "Deckhand's Pack", just before
    // "Pack"; a blank after any colon or comma on the way would be found sooner.
    EXPECT_EQ(body.find(' ', body.find("\"2:1\"")), body.find("Pack") - 1) << "no white space but inside texts";

    // Cells are keyed "row:column", with columns 1 to 3 for key, en and ru. Texts start at row 2
    // and run on across files; the comment line in kit.tsv takes no row, so the shop's text is row
    // 3.
    const auto cells = nlohmann::json::parse(body).at("0");
    EXPECT_EQ(cells.at("2:1"), "Kit.Offer.Title");
    EXPECT_EQ(cells.at("2:2"), "Deckhand's Pack");
    EXPECT_EQ(cells.at("2:3"), "Набор юнги");
    EXPECT_EQ(cells.at("3:1"), "Shop.Price") << "columns are found by their header, in any order";
    EXPECT_EQ(cells.at("3:2"), "Price {0}\nnow");
    EXPECT_EQ(cells.at("3:3"), "Цена {0}");
}

}  // namespace
