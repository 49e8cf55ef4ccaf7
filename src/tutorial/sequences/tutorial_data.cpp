/*
 * Builds the default tutorial description and maps its step records to behaviours. Create turns a
 * constant table into sixteen records plus one sequence of sixteen step names. KindOf then joins a
 * record's two ids into one key and looks it up in a second table, and ResourceOf turns the kind
 * found into the name of a scene resource. The two tables are tied by those strings alone, so an
 * id changed in one has to be changed in the other.
 */
#include "tutorial/sequences/tutorial_data.h"

#include <string_view>

namespace sr {

Command<> TutorialData::RxTutorialEnded;

namespace {

constexpr Vec2 kHandPosition{0.1f, 0.1f};

struct KindRow {
    std::string_view key;
    TutorStepKind kind;
};

// A key is TypeId and Id run together with no separator, and the match is exact.
constexpr KindRow kKinds[] = {
    {"greetings0", TutorStepKind::ShowHint},      {"building1.0", TutorStepKind::BuildingRoom},
    {"building1.1", TutorStepKind::BuildingRoom}, {"building1.2", TutorStepKind::BuildingRoom},
    {"building1.3", TutorStepKind::BuildingRoom}, {"building1.4", TutorStepKind::ShowHint},
    {"ask_name2.0", TutorStepKind::ShowHint},     {"ask_name2.1", TutorStepKind::WaitForOpenPersonalization},
    {"ask_name2.2", TutorStepKind::ShowHint},     {"ask_name2.3", TutorStepKind::ShowHint},
    {"ask_name2.4", TutorStepKind::ShowHint},     {"ask_name2.5", TutorStepKind::ShowHint},
    {"coin_earning3.0", TutorStepKind::ShowHint}, {"coin_earning3.1", TutorStepKind::ShowHint},
    {"coin_earning3.2", TutorStepKind::ShowHint}, {"coin_earning3.3", TutorStepKind::ShowHint},
};

}  // namespace

TutorialData DefaultTutorDataFactory::Create() {
    struct Row {
        const char* id;
        const char* typeId;
        const char* analytics;
        const char* key;
        bool captain;
        int hand;  // -1: none, else the direction
    };
    static constexpr Row kRows[] = {
        {"0", "greetings", "greetings", "tutorial.greetings.text1", true, -1},
        {"1.0", "building", "", "tutorial.building.text1", true, 0},
        {"1.1", "building", "", "", false, 1},
        {"1.2", "building", "", "tutorial.building.text2", false, 1},
        {"1.3", "building", "", "", false, 1},
        {"1.4", "building", "", "tutorial.building.text3", true, 1},
        {"", "", "building1.5", "tutorial.building.text3", true, -1},
        {"", "", "askName2.0", "tutorial.askName.text1", true, -1},
        {"", "", "askName2.1", "", false, 0},
        {"", "", "askName2.2", "tutorial.askName.text3", false, 0},
        {"", "", "askName2.3", "tutorial.askName.text3", false, 0},
        {"", "", "askName2.4", "tutorial.askName.text3", false, 0},
        {"", "", "coin_earning3.0", "tutorial.coinEarning.text1", false, 1},
        {"", "", "coin_earning3.1", "tutorial.coinEarning.text2", false, 1},
        {"", "", "coin_earning3.2", "", false, 1},
        {"", "", "coin_earning3.3", "tutorial.coinEarning.text1", false, 1},
    };
    TutorialData data;
    data.CurrentStepSequenceId = "0";
    TutorStepsSequenceData sequence;
    sequence.Steps = {"greetings",       "building1.0",     "building1.1",     "building1.2",
                      "building1.3",     "building1.4",     "ask_name2.0",     "ask_name2.1",
                      "ask_name2.2",     "ask_name2.3",     "ask_name2.4",     "ask_name2.5",
                      "coin_earning3.0", "coin_earning3.1", "coin_earning3.2", "coin_earning3.3"};
    // The same "0" as CurrentStepSequenceId, which names the current sequence by its map key.
    data.TutorStepsSequences.emplace("0", std::move(sequence));
    for (const Row& row : kRows) {
        // Made anew for each row, so every record gets its own Enabled and Completed objects. A
        // copy of a record shares them with the original, as they are held by shared pointers.
        TutorStepData step;
        step.Id = row.id;
        step.TypeId = row.typeId;
        step.AnalyticsEventId = row.analytics;
        step.LocalizationKey = row.key;
        step.Captain.TextureName = "1";
        step.Hand = {"1", kHandPosition, row.hand == 1 ? EHandDirection::Down : EHandDirection::Up};
        data.TutorStepDatas.push_back(std::move(step));
    }
    return data;
}

TutorStepKind TutorStepKinds::KindOf(const TutorStepData& data) {
    // For example "building" and "1.4" give "building1.4", a hint. A record with both ids empty
    // gives "", which no row has, so the result is None.
    const std::string key = data.TypeId + data.Id;
    for (const KindRow& row : kKinds) {
        if (row.key == key) return row.kind;
    }
    return TutorStepKind::None;
}

const char* TutorStepKinds::ResourceOf(TutorStepKind kind) {
    // There is no default label, so a compiler can warn when a new kind is left out.
    switch (kind) {
        case TutorStepKind::ShowHint: return kHintResource;
        case TutorStepKind::WaitForOpenPersonalization:
        case TutorStepKind::TapOnAvatar: return kHandsResource;
        case TutorStepKind::None:
        // The null has to be tested before it is passed on as a std::string, which can't be built
        // from a null pointer.
        case TutorStepKind::BuildingRoom: return nullptr;
    }
    return nullptr;
}

}  // namespace sr
