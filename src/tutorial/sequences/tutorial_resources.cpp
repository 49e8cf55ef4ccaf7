/*
 * Turns step records into live behaviours that wait for a player's action and then mark the record
 * completed. CreateTutorialStep picks the class by the record's kind and stores the object in a
 * program-wide list. The constructor does the rest: it places a registered resource or shows a UI
 * element, and subscribes to the event that ends the step. A behaviour holds a copy of the record,
 * but the copy shares the Enabled and Completed flags, so the caller sees the result through its
 * own record. A resource must be registered before a behaviour tries to place it.
 */
#include "tutorial/sequences/tutorial_resources.h"

#include "base/log.h"
#include "config/condition.h"
#include "config/m_util.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "ship/home_ship.h"
#include "tutorial/tutorial_controller.h"

namespace sr {

namespace {

// A static inside a function is built on first use, so Register works even while other globals are
// still being set up.
std::map<std::string, std::function<Node&(Node&)>>& Resources() {
    static std::map<std::string, std::function<Node&(Node&)>> resources;
    return resources;
}

// Holds pointers, so a growing list never moves a behaviour whose address the callbacks have
// captured.
std::vector<std::unique_ptr<TutorBehaviour>>& Behaviours() {
    static std::vector<std::unique_ptr<TutorBehaviour>> behaviours;
    return behaviours;
}

// Enabled goes off first, so whoever reacts to Completed already finds the step disabled.
void Complete(TutorStepData& data) {
    data.Enabled->Set(false);
    data.Completed->Set(true);
}

}  // namespace

// --- Resources --------------------------------------------------------------------------------------------------

void TutorialResources::Register(const std::string& name, std::function<Node&(Node& parent)> make) {
    // A second registration under the same name replaces the first.
    Resources()[name] = std::move(make);
}

Node* TutorialResources::Place(const std::string& name) {
    auto it = Resources().find(name);
    TutorialController* controller = TutorialController::Instance();
    if (it == Resources().end() || !controller) {
        Log::Warn("tutorial: no resource \"{}\" to place", name);
        return nullptr;
    }
    return &controller->GetNode().Instantiate(it->second);
}

// --- Behaviours -------------------------------------------------------------------------------------------------

ShowHintBehaviour::ShowHintBehaviour(TutorStepData data) : TutorBehaviour(std::move(data)) {
    _greatingsStepGameobject = TutorialResources::Place(TutorStepKinds::ResourceOf(TutorStepKind::ShowHint));
    // Without the popup there is no button to listen to, and the record stays uncompleted.
    if (!_greatingsStepGameobject) return;
    if (auto* label = _greatingsStepGameobject->GetInChildren<Label>(true)) {
        label->SetText(MUtil::Tr(_data.LocalizationKey));
    }
    if (auto* button = _greatingsStepGameobject->GetInChildren<Button>(true)) {
        button->AddListener(_scope, [this] { Complete(_data); });
    }
}

BuildingRoomBehaviour::BuildingRoomBehaviour(TutorStepData data) : TutorBehaviour(std::move(data)) {
    UIElements::Current().Show("Upgrade", "Homeship");
    // The handler has to end its own subscription, which exists only once Subscribe has returned.
    // So the shared holder is made first, captured, and filled by the assignment. Disposing it
    // keeps later upgrades from completing the record again.
    auto once = std::make_shared<Subscription>();
    *once = HomeShip::OnUpgrade.Subscribe(_scope, [this, once] {
        once->Dispose();
        Complete(_data);
        UIElements::Current().Hide("Upgrade", "Homeship");
    });
}

WaitForOpenPersonalization::WaitForOpenPersonalization(TutorStepData data) : TutorBehaviour(std::move(data)) {
    TutorialResources::Place(TutorStepKinds::ResourceOf(TutorStepKind::WaitForOpenPersonalization));
    UIElements::Current().showCalled.Subscribe(_scope, [this](const std::string& name, const std::string&) {
        // Sets Completed alone; Enabled keeps its value.
        if (name == "Personalization") _data.Completed->Set(true);
    });
}

TapOnAvatar::TapOnAvatar(TutorStepData data) : TutorBehaviour(std::move(data)) {
    TutorialResources::Place(TutorStepKinds::ResourceOf(TutorStepKind::TapOnAvatar));
    UIElements::Current().hideCalled.Subscribe(_scope, [this](const std::string& name, const std::string&) {
        if (name == "Personalization") _data.Completed->Set(true);
    });
}

TapOnHintButton::TapOnHintButton(Button& button) {
    button.AddListener(_scope, [this] { OnTapOnHint.Raise(); });
}

// --- Factories --------------------------------------------------------------------------------------------------

void TutorialStepFactory::CreateTutorialStep(const TutorStepData& data) {
    switch (TutorStepKinds::KindOf(data)) {
        case TutorStepKind::ShowHint: Behaviours().push_back(std::make_unique<ShowHintBehaviour>(data)); break;
        case TutorStepKind::BuildingRoom: Behaviours().push_back(std::make_unique<BuildingRoomBehaviour>(data)); break;
        case TutorStepKind::WaitForOpenPersonalization:
            Behaviours().push_back(std::make_unique<WaitForOpenPersonalization>(data));
            break;
        case TutorStepKind::TapOnAvatar: Behaviours().push_back(std::make_unique<TapOnAvatar>(data)); break;
        // Nothing is stored, so Alive doesn't change.
        case TutorStepKind::None: break;
    }
}

std::size_t TutorialStepFactory::Alive() {
    return Behaviours().size();
}

void TutorStepSequienceFactory::Create(const TutorStepsSequenceData& data, const std::function<void(Node&)>&) {
    TutorStepsSequenceModel model(data);
}

void TutorStepConditionFactory::Create(const Condition&) {}

}  // namespace sr
