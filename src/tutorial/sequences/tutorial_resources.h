#pragma once

#include <functional>
#include <string>

#include "base/event.h"
#include "engine/scene/component.h"
#include "tutorial/sequences/tutorial_data.h"

namespace sr {

struct Condition;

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
    static constexpr const char* GreatingStepPrefabPath = TutorStepKinds::kHintResource;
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
    static constexpr const char* PrefabPath = TutorStepKinds::kHandsResource;
    explicit WaitForOpenPersonalization(TutorStepData data);
};
using WaitChangeNickName = WaitForOpenPersonalization;

/// Places the hands and completes once the personalization window is hidden.
class TapOnAvatar : public TutorBehaviour {
public:
    static constexpr const char* PrefabPath = TutorStepKinds::kHandsResource;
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

/// Makes the behaviour a record names (its type id followed by its id); the behaviour keeps itself alive.
class TutorialStepFactory {
public:
    static void CreateTutorialStep(const TutorStepData& data);
    /// The behaviours made so far, which live until the program ends.
    [[nodiscard]] static std::size_t Alive();
};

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
