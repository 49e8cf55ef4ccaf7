/*
 * Holds the dialogue table and turns the portrait names in it into a character's name key and a
 * picture address. Line and Cabin are small builders for the table; Line sends each portrait name
 * through P, which looks up the name key at once, while PortraitAddress works out the picture only
 * when it is asked. Both rest on Split and on the Members map, so a new character needs a row
 * there, and a new look needs a row in Moods. The maps and the table are built on first use and
 * stay unchanged afterwards.
 */
#include "scenes/ship/cut_scene_script.h"

#include <map>

namespace sr {

namespace {

// One row of Members. Both fields point at string literals, which live as long as the program, so
// rows can be copied freely. The art name goes into the picture's address and may differ from the
// word used in portrait names: chief is drawn as gustavo.
struct Member {
    const char* art;      // the crew atlas' figure
    const char* nameKey;  // the character's name
};

// The portrait names' middle word, by character.
const std::map<std::string, Member>& Members() {
    // The key is the text up to the first underscore after avatar_, so a key must not hold an
    // underscore itself; the art name may, as sir_osvald does. The spelling has to match the
    // table's, so the key stays capitan although the art is captain. A character without a row
    // here gets neither a name nor a picture.
    static const std::map<std::string, Member> members = {
        {"pantelis", {"pantelis", "avatar.name.pantelis"}},
        {"capitan", {"captain", "avatar.name.captain"}},
        {"richman", {"sir_osvald", "avatar.name.richman"}},
        {"chief", {"gustavo", "avatar.name.gustavo"}},
        {"fashionista", {"milania", "avatar.name.fashionlady"}},
        {"player", {"rick", "avatar.name.player"}},
        {"dealer", {"mike", "avatar.name.dealer"}},
        {"bartender", {"bob", "avatar.name.bob"}},
        {"singer", {"siren", "avatar.name.siren"}},
        {"teacher", {"liang", "avatar.name.teacher"}},
        {"artist", {"jacqueline", "avatar.name.artist"}},
        {"scientist", {"mario", "avatar.name.scientist"}},
        {"starpom", {"thomas", "avatar.name.starpom"}},
        {"laundress", {"mary", "avatar.name.laundress"}},
    };
    return members;
}

// Each portrait's look, by the crew art's five moods.
const std::map<std::string, const char*>& Moods() {
    // Many looks share one picture: 24 looks end up at five moods, so delight and gratitude of the
    // same character give the same address. Keys are written without the _small ending, which
    // PortraitAddress cuts off before it searches, and may hold underscores, as alas_but_no does.
    // A look missing here costs the portrait its picture but not its name, since P does not read
    // this map.
    static const std::map<std::string, const char*> moods = {
        {"greeting", "glad"},
        {"delight", "glad"},
        {"enthusiasm", "glad"},
        {"satisfied", "glad"},
        {"approval", "glad"},
        {"gratitude", "glad"},
        {"contentment", "glad"},
        {"no_problem", "glad"},
        {"strict", "cross"},
        {"irritation", "cross"},
        {"suspicion", "cross"},
        {"request", "calm"},
        {"horrified", "surprised"},
        {"surprise", "surprised"},
        {"nervous", "surprised"},
        {"disturbance", "surprised"},
        {"sad", "sad"},
        {"melancholy", "sad"},
        {"alas_but_no", "sad"},
        {"humility", "sad"},
        {"pensive", "calm"},
        {"absently", "calm"},
        {"dreamy", "calm"},
        {"with_rug", "calm"},
    };
    return moods;
}

// "avatar_<who>_<look>" split into its character and look.
std::pair<std::string, std::string> Split(const std::string& name) {
    constexpr std::string_view kPrefix = "avatar_";
    // Names without the prefix, or with no underscore after it, give two empty strings. Neither
    // map has an empty key, so callers treat them as unknown and need no separate error path.
    if (!name.starts_with(kPrefix)) return {};
    const std::string rest = name.substr(kPrefix.size());
    // The first underscore ends the character, and the rest, with its own underscores, is the
    // look: avatar_laundress_alas_but_no gives laundress and alas_but_no.
    const auto at = rest.find('_');
    if (at == std::string::npos) return {};
    return {rest.substr(0, at), rest.substr(at + 1)};
}

// Resolves the name key while the table is built and keeps the portrait's name whole, _small
// included. An unknown character gets an empty key and nothing is reported, so a misspelled one
// passes through the building of the table unnoticed.
CutScenePortrait P(const std::string& name) {
    const auto [who, look] = Split(name);
    const auto member = Members().find(who);
    return {name, member == Members().end() ? std::string() : member->second.nameKey};
}

// Builds one phrase from its portraits, in the order given, and its text key. In this table each
// phrase names two or three portraits, the controller having three slots, and exactly one of them
// lacks the _small ending; a new phrase should keep to that pattern.
CutScenePhrase Line(std::initializer_list<const char*> portraits, const char* key) {
    CutScenePhrase phrase;
    for (const char* portrait : portraits) phrase.npcs.push_back(P(portrait));
    phrase.textKey = key;
    return phrase;
}

// The item may be left out: 0 marks a scene of the cabin itself, 1 to 5 a scene of that piece.
// With cabin 3 and item 2 this is the dialogue for piece 2 of cabin 3; with cabin 3 alone it is
// the one for reaching that cabin.
CutScene Cabin(int cabin, std::vector<CutScenePhrase> phrases, int item = 0) {
    return CutScene{cabin, item, 0, std::move(phrases)};
}

}  // namespace

// Takes the name apart as P does, then goes through both maps: avatar_richman_pensive_small splits
// into richman and pensive_small, loses the ending, and becomes crew/sir_osvald_calm. Size is
// therefore not part of the address, and a small portrait uses the same picture as a full one.
std::string PortraitAddress(const std::string& name) {
    auto [who, look] = Split(name);
    if (const auto small = look.find("_small"); small != std::string::npos) look.erase(small);
    const auto member = Members().find(who);
    const auto mood = Moods().find(look);
    // Both halves must be found, as the line below reads through both iterators.
    // avatar_chief_angry has a character but no mood, so it gives an empty address, although P
    // would still find a name key for it.
    if (member == Members().end() || mood == Moods().end()) return {};
    return std::string("crew/") + member->second.art + "_" + mood->second;
}

// The list is built on the first call and every caller gets the same constant object, so pointers
// to its scenes stay valid between calls. The numbers in the text keys repeat the arguments,
// CutScene.Item3.2.1 being cabin 3, piece 2, first phrase, but nothing here checks that they
// agree, so both have to be changed together. Cabins 1 to 12 have a scene of each kind; cabin 0
// has only a piece scene and cabin 13 only a cabin scene.
const std::vector<CutScene>& ShipCutScenes() {
    // Cabin scenes are keyed by the cabin just reached, the last one playing when the whole ship is rebuilt; piece
    // scenes by the cabin and the piece (1 to 5) whose grade was claimed.
    static const std::vector<CutScene> script = {
        Cabin(0,
              {Line({"avatar_capitan_satisfied", "avatar_pantelis_greeting_small"}, "CutScene.Item0.3.1"),
               Line({"avatar_capitan_dreamy_small", "avatar_pantelis_no_problem"}, "CutScene.Item0.3.2")},
              3),
        Cabin(1,
              {Line({"avatar_richman_approval", "avatar_capitan_absently_small"}, "CutScene.Item1.1.1"),
               Line({"avatar_richman_pensive_small", "avatar_capitan_satisfied"}, "CutScene.Item1.1.2")},
              1),
        Cabin(2,
              {Line({"avatar_chief_enthusiasm", "avatar_pantelis_surprise_small"}, "CutScene.Item2.1.1"),
               Line({"avatar_chief_greeting_small", "avatar_pantelis_no_problem"}, "CutScene.Item2.1.2")},
              1),
        Cabin(3,
              {Line({"avatar_fashionista_delight", "avatar_capitan_absently_small"}, "CutScene.Item3.2.1"),
               Line({"avatar_fashionista_request_small", "avatar_capitan_horrified"}, "CutScene.Item3.2.2")},
              2),
        Cabin(4,
              {Line({"avatar_player_delight", "avatar_dealer_suspicion_small"}, "CutScene.Item4.1.1"),
               Line({"avatar_player_greeting_small", "avatar_dealer_suspicion"}, "CutScene.Item4.1.2")},
              1),
        Cabin(5,
              {Line({"avatar_dealer_greeting", "avatar_capitan_enthusiasm_small"}, "CutScene.Item5.1.1"),
               Line({"avatar_dealer_greeting_small", "avatar_capitan_enthusiasm"}, "CutScene.Item5.1.2")},
              1),
        Cabin(6,
              {Line({"avatar_bartender_enthusiasm", "avatar_capitan_satisfied_small"}, "CutScene.Item6.1.1"),
               Line({"avatar_bartender_nervous_small", "avatar_capitan_satisfied"}, "CutScene.Item6.1.2")},
              1),
        Cabin(7,
              {Line({"avatar_singer_greeting", "avatar_bartender_enthusiasm_small"}, "CutScene.Item7.1.1"),
               Line({"avatar_singer_greeting_small", "avatar_bartender_enthusiasm"}, "CutScene.Item7.1.2")},
              1),
        Cabin(8,
              {Line({"avatar_teacher_gratitude", "avatar_capitan_dreamy_small"}, "CutScene.Item8.1.1"),
               Line({"avatar_teacher_greeting_small", "avatar_capitan_dreamy"}, "CutScene.Item8.1.2")},
              1),
        Cabin(9,
              {Line({"avatar_artist_delight", "avatar_capitan_strict_small"}, "CutScene.Item9.1.1"),
               Line({"avatar_artist_greeting_small", "avatar_capitan_strict"}, "CutScene.Item9.1.2")},
              1),
        Cabin(10,
              {Line({"avatar_scientist_contentment", "avatar_capitan_horrified_small"}, "CutScene.Item10.1.1"),
               Line({"avatar_scientist_greeting_small", "avatar_capitan_horrified"}, "CutScene.Item10.1.2")},
              1),
        Cabin(11,
              {Line({"avatar_laundress_greeting", "avatar_pantelis_surprise_small"}, "CutScene.Item11.1.1"),
               Line({"avatar_laundress_greeting_small", "avatar_pantelis_humility"}, "CutScene.Item11.1.2")},
              1),
        Cabin(12,
              {Line({"avatar_starpom_greeting", "avatar_capitan_dreamy_small"}, "CutScene.Item12.1.1"),
               Line({"avatar_starpom_pensive_small", "avatar_capitan_satisfied"}, "CutScene.Item12.1.2")},
              1),
        Cabin(1, {Line({"avatar_capitan_enthusiasm", "avatar_richman_pensive_small"}, "CutScene.Cabin1.1"),
                  Line({"avatar_capitan_enthusiasm_small", "avatar_richman_approval"}, "CutScene.Cabin1.2"),
                  Line({"avatar_capitan_satisfied", "avatar_richman_approval_small"}, "CutScene.Cabin1.3"),
                  Line({"avatar_richman_pensive", "avatar_capitan_dreamy_small"}, "CutScene.Cabin1.4")}),
        Cabin(2, {Line({"avatar_chief_greeting", "avatar_capitan_absently_small"}, "CutScene.Cabin2.1"),
                  Line({"avatar_chief_sad_small", "avatar_capitan_strict"}, "CutScene.Cabin2.2"),
                  Line({"avatar_chief_enthusiasm", "avatar_capitan_satisfied_small"}, "CutScene.Cabin2.3"),
                  Line({"avatar_chief_sad_small", "avatar_capitan_strict"}, "CutScene.Cabin2.4")}),
        Cabin(3,
              {Line({"avatar_fashionista_greeting", "avatar_chief_enthusiasm_small", "avatar_capitan_dreamy_small"},
                    "CutScene.Cabin3.1"),
               Line({"avatar_fashionista_request_small", "avatar_capitan_strict", "avatar_chief_sad_small"},
                    "CutScene.Cabin3.2"),
               Line({"avatar_fashionista_delight", "avatar_chief_enthusiasm_small", "avatar_capitan_absently_small"},
                    "CutScene.Cabin3.3"),
               Line({"avatar_fashionista_greeting_small", "avatar_capitan_horrified", "avatar_chief_enthusiasm_small"},
                    "CutScene.Cabin3.4")}),
        Cabin(4, {Line({"avatar_player_greeting", "avatar_capitan_absently_small"}, "CutScene.Cabin4.1"),
                  Line({"avatar_player_delight_small", "avatar_capitan_strict"}, "CutScene.Cabin4.2"),
                  Line({"avatar_player_delight", "avatar_capitan_absently_small"}, "CutScene.Cabin4.3"),
                  Line({"avatar_player_greeting_small", "avatar_capitan_melancholy"}, "CutScene.Cabin4.4")}),
        Cabin(5, {Line({"avatar_dealer_greeting", "avatar_player_delight_small"}, "CutScene.Cabin5.1"),
                  Line({"avatar_dealer_suspicion_small", "avatar_player_greeting"}, "CutScene.Cabin5.2"),
                  Line({"avatar_dealer_greeting", "avatar_player_greeting_small"}, "CutScene.Cabin5.3"),
                  Line({"avatar_dealer_suspicion_small", "avatar_player_delight"}, "CutScene.Cabin5.4")}),
        Cabin(6, {Line({"avatar_bartender_greeting", "avatar_capitan_satisfied_small"}, "CutScene.Cabin6.1"),
                  Line({"avatar_bartender_nervous_small", "avatar_capitan_horrified"}, "CutScene.Cabin6.2"),
                  Line({"avatar_bartender_enthusiasm", "avatar_capitan_melancholy_small"}, "CutScene.Cabin6.3"),
                  Line({"avatar_bartender_greeting", "avatar_capitan_satisfied_small"}, "CutScene.Cabin6.4")}),
        Cabin(7, {Line({"avatar_singer_greeting", "avatar_bartender_enthusiasm_small"}, "CutScene.Cabin7.1"),
                  Line({"avatar_singer_irritation", "avatar_bartender_nervous_small"}, "CutScene.Cabin7.2"),
                  Line({"avatar_singer_irritation_small", "avatar_bartender_enthusiasm"}, "CutScene.Cabin7.3"),
                  Line({"avatar_singer_greeting", "avatar_bartender_enthusiasm_small"}, "CutScene.Cabin7.4")}),
        Cabin(8, {Line({"avatar_teacher_greeting", "avatar_capitan_absently_small"}, "CutScene.Cabin8.1"),
                  Line({"avatar_teacher_gratitude_small", "avatar_capitan_satisfied"}, "CutScene.Cabin8.2"),
                  Line({"avatar_teacher_surprise", "avatar_capitan_strict_small"}, "CutScene.Cabin8.3"),
                  Line({"avatar_teacher_gratitude_small", "avatar_capitan_dreamy"}, "CutScene.Cabin8.4")}),
        Cabin(9, {Line({"avatar_artist_greeting", "avatar_teacher_surprise_small"}, "CutScene.Cabin9.1"),
                  Line({"avatar_artist_delight", "avatar_capitan_dreamy_small"}, "CutScene.Cabin9.2"),
                  Line({"avatar_artist_delight", "avatar_teacher_gratitude_small", "avatar_capitan_satisfied_small"},
                       "CutScene.Cabin9.3"),
                  Line({"avatar_artist_greeting_small", "avatar_teacher_surprise_small", "avatar_capitan_absently"},
                       "CutScene.Cabin9.4")}),
        Cabin(10, {Line({"avatar_scientist_greeting", "avatar_capitan_horrified_small"}, "CutScene.Cabin10.1"),
                   Line({"avatar_scientist_contentment_small", "avatar_capitan_strict"}, "CutScene.Cabin10.2"),
                   Line({"avatar_scientist_contentment", "avatar_capitan_horrified_small"}, "CutScene.Cabin10.3"),
                   Line({"avatar_scientist_greeting_small", "avatar_capitan_strict"}, "CutScene.Cabin10.4")}),
        Cabin(11, {Line({"avatar_laundress_greeting", "avatar_pantelis_surprise_small"}, "CutScene.Cabin11.1"),
                   Line({"avatar_laundress_alas_but_no", "avatar_pantelis_humility_small"}, "CutScene.Cabin11.2"),
                   Line({"avatar_laundress_disturbance", "avatar_pantelis_pensive_small"}, "CutScene.Cabin11.3"),
                   Line({"avatar_laundress_disturbance_small", "avatar_pantelis_humility"}, "CutScene.Cabin11.4")}),
        Cabin(12, {Line({"avatar_starpom_with_rug", "avatar_capitan_absently_small"}, "CutScene.Cabin12.1"),
                   Line({"avatar_starpom_greeting_small", "avatar_capitan_enthusiasm"}, "CutScene.Cabin12.2"),
                   Line({"avatar_starpom_pensive", "avatar_capitan_dreamy_small"}, "CutScene.Cabin12.3"),
                   Line({"avatar_starpom_greeting_small", "avatar_capitan_enthusiasm"}, "CutScene.Cabin12.4")}),
        Cabin(13, {Line({"avatar_capitan_satisfied", "avatar_starpom_pensive_small", "avatar_pantelis_greeting_small"},
                        "CutScene.Cabin13.1"),
                   Line({"avatar_capitan_dreamy_small", "avatar_starpom_greeting_small", "avatar_pantelis_no_problem"},
                        "CutScene.Cabin13.2"),
                   Line({"avatar_pantelis_greeting", "avatar_starpom_greeting_small", "avatar_capitan_satisfied_small"},
                        "CutScene.Cabin13.3")}),
    };
    return script;
}

}  // namespace sr
