#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/reactive.h"
#include "engine/geometry.h"
#include "engine/scene/component.h"

namespace sr {

struct Condition;

/// A second, data-driven way of describing the tutorial: step records with their texts, hand and captain
/// pictures, named sequences of steps, and a default description of the intro and the first spins. Nothing in the
/// game runs it; the tutorial players see is the controller's. The factories below make what a record describes.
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

/// The app resources the behaviours place in the scene: "Greatings" (a popup with a text and a button) and
/// "OnlyHands" (a hand alone). The scene registers them; `Place` builds one under the tutorial's layer.
class TutorialResources {
public:
    static void Register(const std::string& name, std::function<Node&(Node& parent)> make);
    /// The new object, or null (logged) when the resource or the tutorial's layer is missing.
    static Node* Place(const std::string& name);
};

/// A behaviour that completes one step record; it lives through its own subscriptions.
class TutorBehaviour {
public:
    virtual ~TutorBehaviour() = default;

protected:
    explicit TutorBehaviour(TutorStepData data) : _data(std::move(data)) {}
    TutorStepData _data;
    Scope _scope;
};

/// Shows the "Greatings" popup with the record's text; its button completes the record.
class ShowHintBehaviour : public TutorBehaviour {
public:
    static constexpr const char* GreatingStepPrefabPath = "Greatings";
    explicit ShowHintBehaviour(TutorStepData data);
    Node* _greatingsStepGameobject = nullptr;
};

/// Completes at the next upgrade, showing the upgrade element meanwhile.
class BuildingRoomBehaviour : public TutorBehaviour {
public:
    explicit BuildingRoomBehaviour(TutorStepData data);
};

/// Places the hands and completes once the personalization window is shown.
class WaitForOpenPersonalization : public TutorBehaviour {
public:
    static constexpr const char* PrefabPath = "OnlyHands";
    explicit WaitForOpenPersonalization(TutorStepData data);
};
using WaitChangeNickName = WaitForOpenPersonalization;

/// Places the hands and completes once the personalization window is hidden.
class TapOnAvatar : public TutorBehaviour {
public:
    static constexpr const char* PrefabPath = "OnlyHands";
    explicit TapOnAvatar(TutorStepData data);
};

/// Raises `OnTapOnHint` when its button is clicked.
class TapOnHintButton {
public:
    explicit TapOnHintButton(class Button& button);
    Event<> OnTapOnHint;

private:
    Scope _scope;
};

class TapOnRoomsUpgradeConditionModel {};

/// Makes the behaviour a record names (its type id followed by its id); the behaviour keeps itself alive.
class TutorialStepFactory {
public:
    static void CreateTutorialStep(const TutorStepData& data);
    /// The behaviours made so far, which live until the program ends.
    [[nodiscard]] static std::size_t Alive();
};

class TutorStepsSequenceModel {
public:
    explicit TutorStepsSequenceModel(TutorStepsSequenceData data) : _tutorStepsSequenceData(std::move(data)) {}
    TutorStepsSequenceData _tutorStepsSequenceData;
};

class TutorialStepSequenceModel {};

class TutorStepSequienceFactory {
public:
    static void Create(const TutorStepsSequenceData& data, const std::function<void(Node&)>& action);
};

class TutorStepConditionFactory {
public:
    static void Create(const Condition& condition);
};

/// A component a scene may hold for a step; it binds nothing.
class TutorStepView : public Component {
public:
    void Bind() {}
};

}  // namespace sr
