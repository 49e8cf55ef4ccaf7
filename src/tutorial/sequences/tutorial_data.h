#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/reactive.h"
#include "engine/geometry.h"

namespace sr {

/// A second, data-driven way of describing the tutorial: step records with their texts, hand and captain
/// pictures, named sequences of steps, and a default description of the intro and the first spins. Nothing in the
/// game runs it; the tutorial players see is the controller's. `TutorStepKinds` says what a record makes, and the
/// behaviours beside `TutorialResources` make it.
enum class EHandDirection { Up, Down };

struct Hand {
    std::string TextureName;
    Vec2 ScreenPosition{};
    EHandDirection Direction = EHandDirection::Up;
};

struct Captain {
    std::string TextureName;
};

struct TutorStepData {
    std::string Id;
    std::string TypeId;
    std::shared_ptr<Reactive<bool>> Enabled = std::make_shared<Reactive<bool>>(false);
    std::shared_ptr<Reactive<bool>> Completed = std::make_shared<Reactive<bool>>(false);
    std::string LocalizationKey;
    sr::Captain Captain;
    sr::Hand Hand;
    std::string AnalyticsEventId;
};

struct TutorStepsSequenceData {
    std::shared_ptr<Reactive<int>> CurrentStep = std::make_shared<Reactive<int>>(0);
    std::vector<std::string> Steps;
};

struct TutorialData {
    std::map<std::string, TutorStepsSequenceData> TutorStepsSequences;
    std::vector<TutorStepData> TutorStepDatas;
    std::string CurrentStepSequenceId;
    static Command<> RxTutorialEnded;
};

/// The default description: one sequence "0" of the intro and the first spins, and its sixteen step records.
class DefaultTutorDataFactory {
public:
    static TutorialData Create();
};

/// The behaviour a step record makes.
enum class TutorStepKind { None, ShowHint, BuildingRoom, WaitForOpenPersonalization, TapOnAvatar };

/// Which behaviour each step record makes, and which of the scene's resources that behaviour places.
class TutorStepKinds {
public:
    /// A popup with a text and a button.
    static constexpr const char* kHintResource = "Greatings";
    /// A hand alone.
    static constexpr const char* kHandsResource = "OnlyHands";

    /// The record's type id followed by its id; a record without either has the empty key and makes nothing.
    [[nodiscard]] static TutorStepKind KindOf(const TutorStepData& data);
    /// The resource a behaviour places in the scene, or null for one that places none.
    [[nodiscard]] static const char* ResourceOf(TutorStepKind kind);
};

class TutorStepsSequenceModel {
public:
    explicit TutorStepsSequenceModel(TutorStepsSequenceData data) : _tutorStepsSequenceData(std::move(data)) {}
    TutorStepsSequenceData _tutorStepsSequenceData;
};

class TutorialStepSequenceModel {};

class TapOnRoomsUpgradeConditionModel {};

}  // namespace sr
