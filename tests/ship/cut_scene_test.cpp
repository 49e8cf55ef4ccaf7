/*
 * Checks how a phrase's portraits are laid out and how a player steps through the scenes of a
 * script. The layout test calls LayoutPhrase directly. The player tests pick scenes with
 * ScenesFor, hand them to Start and pull phrases with Next until it returns null.
 */
#include "ship/cut_scene.h"

#include <gtest/gtest.h>

namespace sr {
namespace {

// The name key comes from the image id up to its first underscore: "cap_strict" gives "name.cap".
// An id without an underscore is used whole.
CutScenePortrait P(std::string image) {
    return {image, "name." + image.substr(0, image.find('_'))};
}

TEST(CutScenePhraseLayout, EnlargesTheSpeakerAndNamesTheFirstPortraitThatSpeaks) {
    struct Case {
        std::vector<CutScenePortrait> npcs;
        PhraseLayout want;
    };
    // The first portrait whose id lacks "_small" speaks, and the suffix is gone from the resulting
    // images. speaker is a place, not an index into npcs: in the second case the second of two
    // portraits speaks from place 2.
    const Case cases[] = {
        // Two portraits: the middle image stays hidden and the second one shows in the third place.
        {{P("cap_strict"), P("bob_greeting_small")}, {"cap_strict", "", "bob_greeting", false, 0, true, "name.cap"}},
        {{P("cap_strict_small"), P("bob_greeting")}, {"cap_strict", "", "bob_greeting", false, 2, false, "name.bob"}},
        {{P("a_x_small"), P("b_y"), P("c_z_small")}, {"a_x", "b_y", "c_z", true, 1, false, "name.b"}},
        {{P("a_x_small"), P("b_y_small"), P("c_z")}, {"a_x", "b_y", "c_z", true, 2, false, "name.c"}},
    };
    for (const auto& c : cases) {
        const PhraseLayout got = LayoutPhrase({c.npcs, "key"});
        EXPECT_EQ(got.first, c.want.first);
        EXPECT_EQ(got.second, c.want.second);
        EXPECT_EQ(got.third, c.want.third);
        EXPECT_EQ(got.secondShown, c.want.secondShown);
        EXPECT_EQ(got.speaker, c.want.speaker) << c.npcs[0].imageId;
        EXPECT_EQ(got.firstTag, c.want.firstTag);
        EXPECT_EQ(got.nameKey, c.want.nameKey);
    }
}

TEST(CutScenePlayer, PlaysEveryPhraseOfEveryScenePassesEmptyOnesAndThenEnds) {
    const std::vector<CutScene> script = {
        {4, 0, 0, {{{}, "a1"}, {{}, "a2"}}}, {4, 0, 0, {}}, {4, 0, 0, {{{}, "b1"}}}, {4, 3, 0, {{{}, "item"}}},
        {5, 0, 0, {{{}, "other"}}},
    };
    CutScenePlayer player;
    player.Start(ScenesFor(script, 4));
    std::vector<std::string> shown;
    std::vector<bool> moved;
    while (const CutScenePhrase* phrase = player.Next()) {
        shown.push_back(phrase->textKey);
        // SceneChanged is read after Next because it describes the phrase just returned; the very
        // first phrase does not count as a change.
        moved.push_back(player.SceneChanged());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a1", "a2", "b1"}));
    EXPECT_EQ(moved, (std::vector<bool>{false, false, true}));
    // Taps after the end, and a replay asked for after it, find nothing to show.
    EXPECT_EQ(player.Next(), nullptr);
    player.Restart();
    EXPECT_EQ(player.Next(), nullptr);

    player.Start(ScenesFor(script, 4, 3));
    // With 3 as the last argument only the {4, 3} scene matches, so exactly one phrase, "item",
    // comes out.
    ASSERT_NE(player.Next(), nullptr);
    EXPECT_EQ(player.Next(), nullptr);
}

TEST(CutScenePlayer, ARestartReplaysTheSceneUnderWayFromItsFirstPhrase) {
    const std::vector<CutScene> script = {{1, 0, 0, {{{}, "x1"}, {{}, "x2"}}}, {1, 0, 0, {{{}, "y1"}, {{}, "y2"}}}};
    CutScenePlayer player;
    player.Start(ScenesFor(script, 1));
    ASSERT_NE(player.Next(), nullptr);
    ASSERT_NE(player.Next(), nullptr);
    // The third Next crosses into the second scene, so the restart below must go back to "y1" and
    // not to "x1".
    EXPECT_EQ(player.Next()->textKey, "y1");
    player.Restart();
    EXPECT_EQ(player.Next()->textKey, "y1");
    EXPECT_EQ(player.Next()->textKey, "y2");
}

}  // namespace
}  // namespace sr
