/*
 * Opens a table of addresses in one LocalBrowser and compares the sheet shown for each with its
 * exact expected text. Each sheet is answered before the next address is opened, so Latest refers
 * to the current case and finds nothing after the loop.
 */
#include "platform/local/local_browser.h"

#include <gtest/gtest.h>

namespace sr {
namespace {

TEST(LocalBrowser, ShowsWhatWouldOpenWithAMailSpelledOut) {
    struct Case {
        const char* url;
        const char* title;
        const char* text;
    };
    // The mail scheme matches in any letter case. A valid escape is decoded and a broken one stays
    // as typed: body=50%25%zz%4 becomes 50%%zz%4. A missing subject still leaves its line, with no
    // text.
    const Case cases[] = {
        {"https://store.example/app?id=1", "Browser",
         "Would open https://store.example/app?id=1\nNothing leaves this computer."},
        {"MAILTO:help@example.org?subject=Rate%20us%20%2F%2F%207&body=problems%20with%20ART%20", "Mail",
         "To: help@example.org\nSubject: Rate us // 7\nproblems with ART \nNothing is sent from this computer."},
        {"mailto:a%40b?body=50%25%zz%4", "Mail", "To: a@b\nSubject: \n50%%zz%4\nNothing is sent from this computer."},
    };
    LocalBrowser browser;
    for (const Case& c : cases) {
        browser.Open(c.url);
        const auto sheet = browser.Sheets().Latest();
        ASSERT_TRUE(sheet) << c.url;
        EXPECT_EQ(sheet->title, c.title) << c.url;
        EXPECT_EQ(sheet->text, c.text) << c.url;
        EXPECT_EQ(sheet->buttons, std::vector<std::string>{"Close"});
        EXPECT_TRUE(browser.Sheets().Answer(sheet->id, 0));
    }
    EXPECT_EQ(browser.Opened().size(), std::size(cases));
    EXPECT_FALSE(browser.Sheets().Latest());
}

}  // namespace
}  // namespace sr
