#pragma once

#include <array>
#include <bitset>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sr {

class RandomSource;

/// The crew of the home ship: one member per cabin 0..12, and Pantelis, who has no cabin and stands in for the
/// member of whichever cabin he is sent to.
namespace crew {

inline constexpr int kCabins = 13;
/// The art name of cabin k's member (`kMembers[k]`); Pantelis last.
inline constexpr std::array<const char*, kCabins + 1> kMembers = {
    "captain", "sir_osvald", "gustavo",    "milania", "rick", "mike",   "bob",
    "siren",   "liang",      "jacqueline", "mario",   "mary", "thomas", "pantelis"};
inline constexpr int kPantelis = kCabins;

/// What the member of cabin k says when his cabin is the current room and one of its pieces is damaged; empty
/// outside 0..12.
[[nodiscard]] std::string AttackedKey(int cabin);

/// The plot lines open in a room, in table order: text key and the cabin of the member who says it. A member
/// with two open lines appears twice.
[[nodiscard]] std::vector<std::pair<std::string, int>> OpenPlotLines(int room);

}  // namespace crew

/// A random line of the crew: available from its cabin's room on, said by that cabin's member.
struct CrewPhraseAsset {
    int cabin = 0;
    std::string key;
    std::string type = "RandomPhrase";
};

namespace crew {

/// The crew's idle talk: a few lines of his own for every cabin's member, so that a visit seldom repeats the last.
[[nodiscard]] std::vector<CrewPhraseAsset> RandomPhrases();

}  // namespace crew

/// What a crew member's tap does.
enum class CrewAction { Close, TakePrize, Reminder, Repair };

/// One line chosen for a crew member: the trigger type it was chosen by, its text key (may be empty), its bubble
/// icon (may be empty), what a tap does and, for a reminder, the reminder's name. `pantelis` puts Pantelis in
/// that cabin in place of its own member.
struct CrewLine {
    std::string type;
    std::string textKey;
    std::string icon;
    CrewAction action = CrewAction::Close;
    std::string reminder;
    bool pantelis = false;
    friend bool operator==(const CrewLine&, const CrewLine&) = default;
};

/// Everything the choice of lines depends on. `reminded` holds the reminders tapped in this run of the game
/// ("SailraceFinishAlert", "TournamentWidget", "BonusWheel", "FeedParrot", "FeedRacoon", "FeedDog").
struct CrewSituation {
    int currentRoom = 0;
    /// Members that exist, by cabin; a cabin without its member never speaks.
    std::bitset<crew::kCabins> present = std::bitset<crew::kCabins>().set();
    bool pantelisLoaded = true;
    bool inTutorial = false;
    bool prize = false;
    bool upgradeEngine = false;
    bool sailraceFinishAlert = false;
    bool tournamentFinishAlert = false;
    bool sailraceQuestComplete = false;
    bool bonusWheelRemind = false;
    bool longGrading = false;
    bool longStarProgress = false;
    std::array<bool, 3> feed{};  // parrot, raccoon, dog
    bool attacked = false;       // a piece of the current room is damaged
    bool repairAffordable = false;
    std::set<std::string> reminded;
};

/// Chooses who of the crew speaks on this visit and what: at most three members, never more than the open cabins,
/// the reminders and prizes first, then the attacked line, one plot line, and random lines of the members' own
/// cabins. Keys are cabins 0..12. Ends also when no free member has anything to say.
[[nodiscard]] std::map<int, CrewLine> ChooseCrewLines(const CrewSituation& situation,
                                                      const std::vector<CrewPhraseAsset>& assets, RandomSource& random);

}  // namespace sr
