/*
 * Lays out strings with the engine's own fonts and checks the resulting lines, sizes, glyph
 * positions and strikes. LayOutText fills a TextLayout that the caller passes in, and a test may
 * reuse one for several calls. Expected widths are not written down: they come from an earlier
 * layout of the same text, so the tests don't depend on the exact metrics of a font. Spaces place
 * no glyph, which matters wherever glyphs are counted or indexed.
 */
#include "engine/render/text/text_layout.h"

#include <gtest/gtest.h>

#include "engine/render/text/font.h"

namespace sr {
namespace {

// With left and top alignment pen positions start at 0, so they can be compared directly with
// extents.
TextStyle Body(float size) {
    TextStyle style{&Fonts::Body(), size};
    style.align = TextAlign::Left;
    style.verticalAlign = TextVerticalAlign::Top;
    return style;
}

TEST(TextLayout, WrapsAtSpacesAndKeepsEveryLineInsideTheBox) {
    TextLayout layout;
    const std::string text = "Sail past seven rivals and win the golden cup";
    // The box is far wider than the text, so this measures its natural length on one line.
    LayOutText(text, Body(40), {5000, 1000}, layout);
    ASSERT_EQ(layout.lines, 1);
    const float oneLine = layout.extent.x;

    LayOutText(text, Body(40), {oneLine * 0.45f, 1000}, layout);
    // 1 / 0.45 is about 2.2, so two lines can't hold the text.
    EXPECT_GE(layout.lines, 3);
    EXPECT_LE(layout.extent.x, oneLine * 0.45f);
    EXPECT_TRUE(layout.fits);
    for (const PlacedGlyph& g : layout.glyphs) EXPECT_GE(g.pen.x, 0);

    auto unwrapped = Body(40);
    unwrapped.wrap = false;
    // Without wrapping the text stays on one line and runs over the box; the overflow is only
    // reported through fits.
    LayOutText(text, unwrapped, {oneLine * 0.45f, 1000}, layout);
    EXPECT_EQ(layout.lines, 1);
    EXPECT_FALSE(layout.fits);
}

TEST(TextLayout, ShrinksToTheLargestWholeSizeThatFits) {
    // Russian runs longer than English; both must end up inside the same plaque.
    for (const std::string text : {"Collect the reward", "Забрать награду за гонку"}) {
        auto style = Body(90);
        style.shrinkToFit = true;
        style.minSize = 26;
        style.wrap = false;
        const Vec2 box{420, 120};
        TextLayout layout;
        LayOutText(text, style, box, layout);
        EXPECT_TRUE(layout.fits) << text;
        EXPECT_LT(layout.size, 90) << text;
        EXPECT_LE(layout.extent.x, box.x * 1.01f) << text;

        // Laying out again one unit larger, with shrinking off, must fail. Together with the fit
        // above this shows that the chosen size is the largest whole one, not merely one that
        // fits.
        auto bigger = style;
        bigger.shrinkToFit = false;
        bigger.size = layout.size + 1;
        TextLayout next;
        LayOutText(text, bigger, box, next);
        EXPECT_FALSE(next.fits) << text;
    }
}

TEST(TextLayout, AWordGapWidensEverySpaceAndCountsInTheFit) {
    // Outlined words need the gap at every size, so it is the same number of units whatever size fits.
    const std::string text = "Three tournament coins";
    auto plain = Body(30);
    TextLayout before;
    LayOutText(text, plain, {5000, 1000}, before);
    auto gapped = plain;
    gapped.wordGap = 10;
    TextLayout after;
    LayOutText(text, gapped, {5000, 1000}, after);
    ASSERT_EQ(before.glyphs.size(), after.glyphs.size());
    // Three words have two spaces, so a gap of 10 adds 2 x 10 = 20 to the line and moves the last
    // glyph by as much.
    EXPECT_NEAR(after.extent.x, before.extent.x + 20, 0.01f);
    EXPECT_NEAR(after.glyphs.back().pen.x, before.glyphs.back().pen.x + 20, 0.01f);

    // A box that held the plain line no longer holds the gapped one at that size: it wraps, or shrinks.
    TextLayout wrapped;
    // The gapped line needs 20 more than the plain one but gets only 5.
    LayOutText(text, gapped, {before.extent.x + 5, 1000}, wrapped);
    EXPECT_EQ(wrapped.lines, 2);
    gapped.wrap = false;
    gapped.shrinkToFit = true;
    TextLayout shrunk;
    LayOutText(text, gapped, {before.extent.x + 5, 1000}, shrunk);
    EXPECT_LT(shrunk.size, 30);
    EXPECT_TRUE(shrunk.fits);

    // Where even the smallest size overflows with the gap, the text is set without it rather than cut off.
    gapped.minSize = 30;
    TextLayout tight;
    // With the minimum equal to the style's size there is no room to shrink. The extent returns to
    // the plain one, which shows that the whole gap was dropped.
    LayOutText(text, gapped, {before.extent.x + 5, 1000}, tight);
    EXPECT_TRUE(tight.fits);
    EXPECT_NEAR(tight.extent.x, before.extent.x, 0.01f);
}

TEST(TextLayout, ShrinkingStopsAtTheSmallestAllowedSize) {
    auto style = Body(60);
    style.shrinkToFit = true;
    style.minSize = 30;
    TextLayout layout;
    // A box of 50 x 30 is too small even at size 30, so the layout keeps the minimum and reports
    // the misfit.
    LayOutText("Unbelievably long words everywhere", style, {50, 30}, layout);
    EXPECT_EQ(layout.size, 30);
    EXPECT_FALSE(layout.fits);
}

TEST(TextLayout, AlignsLinesLeftCentreAndRight) {
    TextLayout left, centre, right;
    auto style = Body(40);
    LayOutText("Ahoy", style, {600, 100}, left);
    style.align = TextAlign::Center;
    LayOutText("Ahoy", style, {600, 100}, centre);
    style.align = TextAlign::Right;
    LayOutText("Ahoy", style, {600, 100}, right);
    const float width = left.extent.x;
    EXPECT_NEAR(left.glyphs.front().pen.x, 0, 0.01f);
    // The free space is 600 - width: none of it goes before the text on the left, half in the
    // centre, all on the right.
    EXPECT_NEAR(centre.glyphs.front().pen.x, (600 - width) / 2, 0.01f);
    EXPECT_NEAR(right.glyphs.front().pen.x, 600 - width, 0.01f);
}

TEST(TextLayout, RichTagsColourResizeAndStrikeTheirSpans) {
    auto style = Body(40);
    style.rich = true;
    TextLayout layout;
    LayOutText("Price <s>500</s> <color=#ff0000><size=60>250</size></color> <b>", style, {2000, 200}, layout);
    ASSERT_EQ(layout.strikes.size(), 1u);
    // "Price " + "500" + " " + "250" + " " + "<b>" shown as written.
    TextLayout plain;
    auto plainStyle = Body(40);
    // Rich text is off here, so the same 14 glyphs are counted without any tag being read.
    LayOutText("Price500250<b>", plainStyle, {2000, 200}, plain);
    ASSERT_EQ(layout.glyphs.size(), plain.glyphs.size());
    int red = 0, large = 0;
    for (const PlacedGlyph& g : layout.glyphs) {
        red += g.color == Color::Hex(0xff0000) ? 1 : 0;
        large += g.size == 60 ? 1 : 0;
    }
    EXPECT_EQ(red, 3);
    EXPECT_EQ(large, 3);
    // The strike spans exactly the struck digits.
    const float digitsStart = layout.glyphs[5].pen.x, afterDigits = layout.glyphs[8].pen.x;
    EXPECT_NEAR(layout.strikes[0].from.x, digitsStart, 1.0f);
    EXPECT_LT(layout.strikes[0].from.x + layout.strikes[0].width, afterDigits);
}

TEST(TextLayout, StruckOutTextIsStruckWordByWordButNotAtTheBreak) {
    auto style = Body(40);
    style.struckOut = true;
    TextLayout layout;
    LayOutText("old price ", style, {2000, 200}, layout);
    float struck = 0;
    for (const StrikeLine& s : layout.strikes) struck += s.width;
    // The strikes add up to the measured line, so the space between the words is struck too, while
    // the trailing space gets no strike beyond the extent.
    EXPECT_NEAR(struck, layout.extent.x, 0.5f);
}

TEST(TextLayout, ShapesCyrillicWithRealGlyphs) {
    for (const Font* font : {&Fonts::Title(), &Fonts::Body()}) {
        TextStyle style{font, 40};
        TextLayout layout;
        LayOutText("Щит и Ёж", style, {2000, 200}, layout);
        // Three, one and two letters make six glyphs, so Ё has to come out as a single glyph.
        ASSERT_EQ(layout.glyphs.size(), 6u) << font->Name();
        for (const PlacedGlyph& g : layout.glyphs) EXPECT_NE(g.glyph, 0u) << font->Name();
    }
}

}  // namespace
}  // namespace sr
