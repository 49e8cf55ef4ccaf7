#include "tutorial/sequences/tutorial_data.h"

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

Command<> TutorialData::RxTutorialEnded;

namespace {

constexpr Vec2 kHandPosition{0.1f, 0.1f};

std::map<std::string, std::function<Node&(Node&)>>& Resources() {
    static std::map<std::string, std::function<Node&(Node&)>> resources;
    return resources;
}

std::vector<std::unique_ptr<TutorBehaviour>>& Behaviours() {
    static std::vector<std::unique_ptr<TutorBehaviour>> behaviours;
    return behaviours;
}

void Complete(TutorStepData& data) {
    data.Enabled->Set(false);
    data.Completed->Set(true);
}

}  // namespace

// --- Default description ----------------------------------------------------------------------------------------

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
    data.TutorStepsSequences.emplace("0", std::move(sequence));
    for (const Row& row : kRows) {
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

// --- Resources --------------------------------------------------------------------------------------------------

void TutorialResources::Register(const std::string& name, std::function<Node&(Node& parent)> make) {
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
    _greatingsStepGameobject = TutorialResources::Place(GreatingStepPrefabPath);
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
    auto once = std::make_shared<Subscription>();
    *once = HomeShip::OnUpgrade.Subscribe(_scope, [this, once] {
        once->Dispose();
        Complete(_data);
        UIElements::Current().Hide("Upgrade", "Homeship");
    });
}

WaitForOpenPersonalization::WaitForOpenPersonalization(TutorStepData data) : TutorBehaviour(std::move(data)) {
    TutorialResources::Place(PrefabPath);
    UIElements::Current().showCalled.Subscribe(_scope, [this](const std::string& name, const std::string&) {
        if (name == "Personalization") _data.Completed->Set(true);
    });
}

TapOnAvatar::TapOnAvatar(TutorStepData data) : TutorBehaviour(std::move(data)) {
    TutorialResources::Place(PrefabPath);
    UIElements::Current().hideCalled.Subscribe(_scope, [this](const std::string& name, const std::string&) {
        if (name == "Personalization") _data.Completed->Set(true);
    });
}

TapOnHintButton::TapOnHintButton(Button& button) {
    button.AddListener(_scope, [this] { OnTapOnHint.Raise(); });
}

// --- Factories --------------------------------------------------------------------------------------------------

void TutorialStepFactory::CreateTutorialStep(const TutorStepData& data) {
    const std::string key = data.TypeId + data.Id;
    static const char* const kHints[] = {"greetings0",      "building1.4",     "ask_name2.0",    "ask_name2.2",
                                         "ask_name2.3",     "ask_name2.4",     "ask_name2.5",    "coin_earning3.0",
                                         "coin_earning3.1", "coin_earning3.2", "coin_earning3.3"};
    static const char* const kBuilds[] = {"building1.0", "building1.1", "building1.2", "building1.3"};
    for (const char* hint : kHints)
        if (key == hint) Behaviours().push_back(std::make_unique<ShowHintBehaviour>(data));
    for (const char* build : kBuilds)
        if (key == build) Behaviours().push_back(std::make_unique<BuildingRoomBehaviour>(data));
    if (key == "ask_name2.1") Behaviours().push_back(std::make_unique<WaitForOpenPersonalization>(data));
}

std::size_t TutorialStepFactory::Alive() {
    return Behaviours().size();
}

void TutorStepSequienceFactory::Create(const TutorStepsSequenceData& data, const std::function<void(Node&)>&) {
    TutorStepsSequenceModel model(data);
}

void TutorStepConditionFactory::Create(const Condition&) {}

}  // namespace sr
