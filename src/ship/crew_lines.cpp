/*
 * Decides which crew members speak and what each one says. ChooseCrewLines runs the Select
 * functions in a fixed order over one shared Choice, and each adds at most one line. The order is
 * the priority: a cabin holds a single line and the number of speakers is capped, so an earlier
 * function can take the place a later one needs. Prize, reminders and the attack come before plot
 * lines, and random talk fills what remains. Passes repeat until the cap is reached or a pass adds
 * nothing.
 */
#include "ship/crew_lines.h"

#include <algorithm>

#include "base/random.h"

namespace sr {

namespace {

constexpr std::size_t kMaxSpeakers = 3;
constexpr int kBonusWheelRoom = 4;
constexpr int kCaptain = 0;
constexpr int kRick = 4;
constexpr int kRandomLinesPerMember = 3;

// Indexed by cabin number, so the order matters: entry 0 is the captain's and entry 4 is Rick's,
// matching kCaptain and kRick.
constexpr std::array<const char*, crew::kCabins> kAttacked = {
    "CaptainEvent5", "SirOsvaldEvent1", "GustavoEvent1",    "MilaniaEvent1", "RickEvent1", "MikeEvent1",  "BobEvent1",
    "SirenEvent1",   "LiangEvent1",     "JacquelineEvent1", "MarioEvent1",   "MaryEvent1", "ThomasEvent1"};

// Both room bounds are inclusive: {5, 5} is open in room 5 alone. Each key counts as a separate
// line of the same cabin.
struct PlotLine {
    int firstRoom, lastRoom;
    std::vector<const char*> keys;
    int cabin;
};

const std::vector<PlotLine>& PlotLines() {
    static const std::vector<PlotLine> lines = {
        {9, 11, {"CaptainPlot1"}, 0},
        {9, 11, {"SirOsvaldPlot5"}, 1},
        {2, 3, {"GustavoPlot1"}, 2},
        {5, 5, {"GustavoPlot2"}, 2},
        {7, 8, {"GustavoPlot3", "GustavoPlot4"}, 2},
        {10, 11, {"GustavoPlot5"}, 2},
        {3, 6, {"MilaniaPlot1"}, 3},
        {4, 6, {"MilaniaPlot2", "MilaniaPlot3"}, 3},
        {5, 7, {"RickPlot1"}, 4},
        {10, 11, {"RickPlot2"}, 4},
        {10, 11, {"MikePlot1"}, 5},
        {7, 9, {"BobPlot1", "BobPlot2"}, 6},
        {10, 11, {"SirenPlot1"}, 7},
        {9, 11, {"LiangPlot1", "LiangPlot2"}, 8},
        {9, 11, {"JacquelinePlot1"}, 9},
        {9, 11, {"MarioPlot1"}, 10},
        {10, 11, {"MaryPlot1"}, 11},
    };
    return lines;
}

// One choice in the making: who speaks already, and where the limit lies.
class Choice {
public:
    // Keeps references, so the situation and the random source must outlive the choice. The room
    // is clamped first because the limit is derived from it: room 0 allows one speaker, room 1
    // two, and room 2 or later three.
    Choice(const CrewSituation& situation, RandomSource& random)
        : _s(situation), _random(random), _room(std::clamp(situation.currentRoom, 0, crew::kCabins - 1)) {
        _limit = std::min<std::size_t>(kMaxSpeakers, std::size_t(_room) + 1);
    }

    // Keyed by cabin, which gives each cabin one line; AddNpc uses emplace, so a second line for a
    // taken cabin would be dropped and the first kept.
    std::map<int, CrewLine> lines;

    [[nodiscard]] bool SelectedMaxNpcs() const { return lines.size() >= _limit; }
    [[nodiscard]] bool ContainsNpc(int cabin) const { return lines.contains(cabin); }
    [[nodiscard]] bool ContainsTriggerType(const std::string& type) const {
        return std::any_of(lines.begin(), lines.end(), [&](const auto& entry) { return entry.second.type == type; });
    }
    // The range is tested before the cast, since a negative cabin would turn into a huge index.
    [[nodiscard]] bool Exists(int cabin) const {
        return cabin >= 0 && cabin <= _room && _s.present.test(std::size_t(cabin));
    }
    // Pantelis speaks at most once in a choice, so the functions that use PlacePantelis compete
    // for him in call order: pet, tournament, long grading, long star progress. While he is not
    // loaded, he counts as busy and all of them stay silent.
    [[nodiscard]] bool PantelisBusy() const {
        return !_s.pantelisLoaded ||
               std::any_of(lines.begin(), lines.end(), [](const auto& entry) { return entry.second.pantelis; });
    }
    [[nodiscard]] bool Reminded(const std::string& name) const { return _s.reminded.contains(name); }

    // A free cabin drawn evenly among those that pass; -1 when none does.
    template <class Pass>
    int DrawFree(Pass pass) {
        std::vector<int> free;
        for (int cabin = 0; cabin <= _room; ++cabin) {
            if (Exists(cabin) && !ContainsNpc(cabin) && pass(cabin)) free.push_back(cabin);
        }
        // Leaves before the draw, as there is no index to pick from an empty list. With room 3,
        // everyone present and cabin 1 taken, the list is 0, 2, 3, and a drawn index of 2 gives
        // cabin 3.
        if (free.empty()) return -1;
        return free[std::size_t(Random::Below(_random, free.size()))];
    }
    int DrawFree() {
        return DrawFree([](int) { return true; });
    }

    void AddNpc(int cabin, CrewLine line) { lines.emplace(cabin, std::move(line)); }

    // Pantelis in a drawn free cabin; the place counts even when his cabin's member has nothing of his own to say.
    void PlacePantelis(CrewLine line) {
        // Checked before the cabin is drawn, so a refused line uses up no random number.
        if (PantelisBusy() || SelectedMaxNpcs()) return;
        const int cabin = DrawFree();
        if (cabin < 0) return;
        line.pantelis = true;
        AddNpc(cabin, std::move(line));
    }

    const CrewSituation& _s;
    RandomSource& _random;
    int _room;
    std::size_t _limit;
};

CrewLine Reminder(const char* type, const char* key, const char* icon, const char* step) {
    return CrewLine{type, key, icon, CrewAction::Reminder, step, false};
}

// Needs no limit check of its own: it runs first in a pass, right after the loop has found a free
// place. The type check keeps a second pass from offering the prize again. The cabin is any free
// one, so it may also occupy the captain's or Rick's.
void SelectRandomRewardPhrase(Choice& c) {
    if (c._s.inTutorial || !c._s.prize || c.ContainsTriggerType("RandomRewardPhrase")) return;
    const int cabin = c.DrawFree();
    if (cabin >= 0) c.AddNpc(cabin, CrewLine{"RandomRewardPhrase", "", "chest", CrewAction::TakePrize, "", false});
}

void SelectFeedPetPhrase(Choice& c) {
    if (c.SelectedMaxNpcs() || c.ContainsTriggerType("FeedPetPhrase")) return;
    static constexpr std::array<std::array<const char*, 3>, 3> kPets = {{
        {"MaryFeature3", "parrot", "FeedParrot"},
        {"MaryFeature2", "racoon", "FeedRacoon"},
        {"MaryFeature1", "dog", "FeedDog"},
    }};
    // The table order is the priority and matches the indices of `feed`. If all three pets are
    // hungry and FeedParrot was already reminded, the racoon is chosen. The loop stops at that pet
    // even if Pantelis could not be placed.
    for (std::size_t pet = 0; pet < kPets.size(); ++pet) {
        if (!c._s.feed[pet] || c.Reminded(kPets[pet][2])) continue;
        c.PlacePantelis(Reminder("FeedPetPhrase", kPets[pet][0], kPets[pet][1], kPets[pet][2]));
        return;
    }
}

// Shared by the three captain reminders; as he has one cabin, the first whose flag is set silences
// the others. With `once`, a step already reminded is skipped; without it, the reminder returns
// for as long as its flag is set.
void SelectCaptainReminder(Choice& c, bool flag, const char* type, const char* key, const char* step, bool once) {
    if (!flag || c.SelectedMaxNpcs() || c.ContainsNpc(kCaptain) || !c.Exists(kCaptain)) return;
    if (once && c.Reminded(step)) return;
    c.AddNpc(kCaptain, Reminder(type, key, "flag", step));
}

void SelectUpgradeEnginePhrase(Choice& c) {
    SelectCaptainReminder(c, c._s.upgradeEngine, "UpgradeEnginePhrase", "CaptainFeature4", "UpgradeEngine", false);
}

void SelectSailraceFinishAlertPhrase(Choice& c) {
    SelectCaptainReminder(c, c._s.sailraceFinishAlert, "SailraceFinishAlertPhrase", "CaptainFeature1",
                          "SailraceFinishAlert", true);
}

void SelectTournamentFinishAlertPhrase(Choice& c) {
    if (!c._s.tournamentFinishAlert || c.Reminded("TournamentWidget")) return;
    c.PlacePantelis(Reminder("TournamentFinishAlertPhrase", "PantelisFeature1", "chest", "TournamentWidget"));
}

void SelectSailraceQuestCompletePhrase(Choice& c) {
    SelectCaptainReminder(c, c._s.sailraceQuestComplete, "SailraceQuestCompletePhrase", "CaptainFeature2",
                          "SailraceQuestComplete", false);
}

void SelectLongGradingPhrase(Choice& c) {
    if (c._s.longGrading) c.PlacePantelis(Reminder("LongGradingPhrase", "PantelisEvent3", "star", "LongGrading"));
}

void SelectLongStarProgressPhrase(Choice& c) {
    if (!c._s.longStarProgress) return;
    c.PlacePantelis(Reminder("LongStarProgressPhrase", "PantelisEvent2", "star", "LongStarProgress"));
}

void SelectBonusWheelRemindPhrase(Choice& c) {
    if (c._s.currentRoom < kBonusWheelRoom || !c._s.bonusWheelRemind || c.Reminded("BonusWheel") ||
        c.SelectedMaxNpcs() || c.ContainsNpc(kRick) || !c.Exists(kRick)) {
        return;
    }
    c.AddNpc(kRick, Reminder("BonusWheelRemindPhrase", "RickFeature1", "wheel", "BonusWheel"));
}

// Only the member of the current, clamped room speaks of an attack, and only when the repair is
// affordable, because the line's action is the repair. If that cabin is already taken, nobody else
// steps in.
void SelectAttackPhrase(Choice& c) {
    const int cabin = c._room;
    if (c.SelectedMaxNpcs() || c.ContainsNpc(cabin) || !c.Exists(cabin) || c.ContainsTriggerType("AttackedPhrase"))
        return;
    if (!c._s.attacked || !c._s.repairAffordable) return;
    c.AddNpc(cabin, CrewLine{"AttackedPhrase", crew::AttackedKey(cabin), "fire", CrewAction::Repair, "AttackNPC"});
}

void SelectPlotPhrase(Choice& c) {
    if (c.SelectedMaxNpcs() || c.ContainsTriggerType("PlotPhrase")) return;
    std::vector<std::pair<std::string, int>> open;
    // Absent and already speaking members are removed before the draw, so the draw cannot land on
    // a line that cannot be shown.
    for (auto& line : crew::OpenPlotLines(c._s.currentRoom)) {
        if (c._s.present.test(std::size_t(line.second)) && !c.ContainsNpc(line.second)) open.push_back(std::move(line));
    }
    if (open.empty()) return;
    // Draws among keys, not members. In room 5 the open keys are GustavoPlot2, MilaniaPlot1 to
    // MilaniaPlot3 and RickPlot1, so with all three members free Milania speaks in three cases of
    // five.
    const auto& [key, cabin] = open[std::size_t(Random::Below(c._random, open.size()))];
    c.AddNpc(cabin, CrewLine{"PlotPhrase", key, "", CrewAction::Close, "", false});
}

// A random line of the drawn member's own cabin; false when no free member has one.
bool SelectRandomPhrase(Choice& c, const std::vector<CrewPhraseAsset>& assets) {
    // A full choice returns true, so that the caller does not take it for a crew with nothing to
    // say.
    if (c.SelectedMaxNpcs()) return true;
    auto hasLine = [&assets](int cabin) {
        return std::any_of(assets.begin(), assets.end(), [cabin](const auto& a) { return a.cabin == cabin; });
    };
    // Draws the member first and the line second, so a member with many lines is no likelier to
    // speak than one with a single line.
    const int cabin = c.DrawFree(hasLine);
    if (cabin < 0) return false;
    std::vector<const CrewPhraseAsset*> own;
    for (const auto& asset : assets) {
        if (asset.cabin == cabin) own.push_back(&asset);
    }
    const CrewPhraseAsset& asset = *own[std::size_t(Random::Below(c._random, own.size()))];
    c.AddNpc(cabin, CrewLine{asset.type, asset.key, "", CrewAction::Close, "", false});
    return true;
}

}  // namespace

namespace crew {

std::string AttackedKey(int cabin) {
    if (cabin < 0 || cabin >= kCabins) return {};
    return kAttacked[std::size_t(cabin)];
}

std::vector<CrewPhraseAsset> RandomPhrases() {
    std::vector<CrewPhraseAsset> phrases;
    // Cabin 0 gets Crew.Random.0, Crew.Random.0.2 and Crew.Random.0.3: the first line has no
    // number, so the suffixes start at 2.
    for (int cabin = 0; cabin < kCabins; ++cabin) {
        const std::string key = "Crew.Random." + std::to_string(cabin);
        phrases.push_back({cabin, key});
        for (int line = 2; line <= kRandomLinesPerMember; ++line) {
            phrases.push_back({cabin, key + "." + std::to_string(line)});
        }
    }
    return phrases;
}

std::vector<std::pair<std::string, int>> OpenPlotLines(int room) {
    std::vector<std::pair<std::string, int>> open;
    for (const auto& line : PlotLines()) {
        if (room < line.firstRoom || room > line.lastRoom) continue;
        for (const char* key : line.keys) open.emplace_back(key, line.cabin);
    }
    return open;
}

}  // namespace crew

std::map<int, CrewLine> ChooseCrewLines(const CrewSituation& situation, const std::vector<CrewPhraseAsset>& assets,
                                        RandomSource& random) {
    // Lines of cabins beyond the current room are left out before any draw.
    std::vector<CrewPhraseAsset> available;
    for (const auto& asset : assets) {
        if (asset.cabin <= situation.currentRoom) available.push_back(asset);
    }
    Choice c(situation, random);
    const CrewSituation& s = situation;
    // Each pass either adds a line or ends the loop, so it terminates. When only random talk is
    // available and the limit is three, it takes three passes, one line each.
    while (!c.SelectedMaxNpcs()) {
        const std::size_t before = c.lines.size();
        SelectRandomRewardPhrase(c);
        SelectFeedPetPhrase(c);
        SelectUpgradeEnginePhrase(c);
        SelectSailraceFinishAlertPhrase(c);
        SelectTournamentFinishAlertPhrase(c);
        SelectSailraceQuestCompletePhrase(c);
        SelectBonusWheelRemindPhrase(c);
        SelectLongGradingPhrase(c);
        SelectLongStarProgressPhrase(c);
        SelectAttackPhrase(c);
        SelectPlotPhrase(c);
        const bool spoke = SelectRandomPhrase(c, available);
        if (c.lines.size() == std::size_t(std::clamp(s.currentRoom, 0, crew::kCabins - 1)) + 1) break;
        // Nobody free had anything to say: another pass would find nothing either.
        if (!spoke && c.lines.size() == before) break;
    }
    // `lines` is a member of a local object, so without the move the map would be copied.
    return std::move(c.lines);
}

}  // namespace sr
