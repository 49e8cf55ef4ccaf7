/*
 * Chooses and runs the tutorial step that matches the server's current step name, and owns the
 * overlay the steps draw on: hand, lit spaces, bubble, captain and screen block. OnStart waits for
 * the stored prefs and then the profile, after which WaitForLoad subscribes ChangeStep to the
 * name. ChangeStep creates a step, makes it current and starts it, while ClearStep takes the
 * overlay down and exits it. Steps call back into the overlay methods, which record what is
 * wanted, and OnLateFrame keeps the hand and the shade on their targets as these move or get
 * covered. The static helpers supply analytics numbers and decide when holding the spin button is
 * allowed.
 */
#include "tutorial/tutorial_controller.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "base/log.h"
#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_project.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/drawable.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "net/client.h"
#include "net/storage_handler.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "ship/ship_manager.h"
#include "slot/button_controller.h"
#include "tutorial/steps/intro_steps.h"
#include "tutorial/steps/race_steps.h"
#include "tutorial/steps/raid_steps.h"
#include "tutorial/steps/reminders.h"
#include "tutorial/steps/slot_steps.h"
#include "tutorial/tutorial_hooks.h"
#include "tutorial/tutorial_step.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {

constexpr const char* kCategory = "Tutorial";
constexpr const char* kBubble = "Bubble";
constexpr const char* kCaptain = "Captain";
constexpr const char* kAnalyticsEvent = "Tutorial_Step_v2";
constexpr const char* kHandTimer = "TutorialHand";
constexpr const char* kDelayedTimer = "TutorialDelayed";
// Far enough past the canvas to cover the side bars of any window shape.
constexpr float kShadeReach = 4000;
// How far the rim of the lit space stands out round it.
constexpr float kClickSpaceRim = 10;
constexpr Color kClearBlock = Color::Hex(0xffffff, 0.01f);

// Set by the first controller in OnCreate and cleared when that same one is destroyed.
TutorialController* gInstance = nullptr;

// Gives the step number of the first record with this id. Null records are skipped, and an unknown
// id gives 0.
int StepOf(const Records<MTutorial>& list, const std::string& id) {
    for (const auto& record : list)
        if (record && record->Id == id) return record->Step;
    return 0;
}

// The pointer returned belongs to the list, so it must not be kept beyond the record's life there.
const MTutorial* RecordOf(const Records<MTutorial>& list, const std::string& id) {
    for (const auto& record : list)
        if (record && record->Id == id) return record.get();
    return nullptr;
}

// Gives every step class a plain function of the same signature, so that the name table can hold
// them as pointers.
template <class T>
std::shared_ptr<ITutorialStep> MakeStep() {
    return std::make_shared<T>();
}

bool ProfileInTutorial() {
    return GameManager::Data && GameManager::Data->InTutorial();
}

}  // namespace

TutorialController* TutorialController::Instance() {
    return gInstance;
}

// --- Start-up -----------------------------------------------------------------------------------------------------

void TutorialController::OnCreate() {
    // A second controller removes itself before touching anything shared. OnStart and OnDestroy
    // repeat the test, so the surplus one neither subscribes nor clears the hook of the one in
    // use.
    if (gInstance && gInstance != this) {
        Destroy();
        return;
    }
    gInstance = this;
    ButtonController::AllowHoldSpin = [] { return AllowHoldSpin(); };
}

void TutorialController::OnDestroy() {
    if (gInstance != this) return;
    gInstance = nullptr;
    // The hook is withdrawn together with the instance.
    ButtonController::AllowHoldSpin = nullptr;
    _currentStep.reset();
    _fixEngineStep.reset();
}

void TutorialController::OnStart() {
    if (gInstance != this) return;
    DisableBubble();
    DisableCaptain();
    DisableHand();
    // The handle sits in a shared pointer so that the callback can dispose of the very
    // subscription it runs in.
    auto waiting = std::make_shared<Subscription>();
    *waiting = Corvex::StorageHandler::Prefs.Subscribe(*this, [this, waiting](const std::shared_ptr<Json>& prefs) {
        // An empty document is waited out, and `_loaded` makes sure the start-up below runs once.
        if (!prefs || _loaded) return;
        _loaded = true;
        waiting->Dispose();
        if (GameManager::Data) {
            WaitForLoad();
            return;
        }
        // The prefs can arrive before the profile; the first profile change then continues the
        // start-up.
        auto profile = std::make_shared<Subscription>();
        *profile = GameManager::OnChanged.Subscribe(*this, [this, profile] {
            profile->Dispose();
            WaitForLoad();
        });
    });
    // The callback may run inside Subscribe, before the handle has been assigned, and its own
    // Dispose then has nothing to act on. This line ends the subscription in that case.
    if (_loaded) waiting->Dispose();
}

// Fills in only the keys that have no value, so stored progress is left as it is.
void TutorialController::WriteDefaults() {
    if (Pref(kIntroKey).empty()) SetPref(kIntroKey, "0");
    if (Pref(kFixEngineKey).empty()) SetPref(kFixEngineKey, "0");
}

void TutorialController::WaitForLoad() {
    WriteDefaults();
    // For a profile that is past the tutorial none of the subscriptions below are made, so the
    // server's name and disconnects start no steps.
    if (!ProfileInTutorial()) return;
    if (Pref(kFixEngineKey) == "0") {
        // The engine step starts with the first ship data and is held in `_fixEngineStep`, apart
        // from `_currentStep`. It can therefore run beside a named step, and ClearStep does not
        // end it.
        auto ship = std::make_shared<Subscription>();
        *ship = ShipManager::RxData.Subscribe(*this, [this, ship](const ShipManager::ShipPtr& data) {
            if (!data || _fixEngineStep) return;
            ship->Dispose();
            ControlNavBarElement("Engine", false);
            ControlNavBarElement("Rooms", false);
            ControlNavBarElement(NavBarType::Sailrace, false);
            _fixEngineStep = std::make_shared<FixEngineTutorialStep>();
            _fixEngineStep->InitializeStep();
            _fixEngineStep->NextStep();
        });
        // Same case as in OnStart: ship data that is already there calls back before the handle is
        // assigned.
        if (_fixEngineStep) ship->Dispose();
    }
    auto race = std::make_shared<Subscription>();
    *race = SailraceManager::TutorialIsActiveWithSailrace.Subscribe(*this, [race](bool active) {
        if (!active) return;
        race->Dispose();
        ControlNavBar(true);
    });
    // Must come before the subscription to the name, which can call ChangeStep at once. ChangeStep
    // overrides the server's name for "0", "1" and "2", so "3" lets that name through.
    if (OldPlayersFirstCheck()) SetPref(kIntroKey, "3");
    Corvex::Client::OnDisconnect.Subscribe(*this, [this] { HandleDisconnect(); });
    GameManager::Tutorial.Subscribe(*this, [this](const std::string& name) { ChangeStep(name); });
}

// --- Steps --------------------------------------------------------------------------------------------------------

std::shared_ptr<ITutorialStep> TutorialController::CreateTutorialStep(const std::string& name) const {
    using Make = std::shared_ptr<ITutorialStep> (*)();
    struct Row {
        const char* name;
        Make make;
    };
    static const Row kTable[] = {
        {"greetings", &MakeStep<GreetingsTutorialStep>},
        {"building", &MakeStep<BuildingTutorialStep>},
        {"ask_name", &MakeStep<AskNameTutorialStep>},
        {"CoinEarning", &MakeStep<CoinEarningTutorialStep>},
        {"Energy", &MakeStep<EnergyTutorialStep>},
        {"MaxBet", &MakeStep<MaxBetTutorialStep>},
        {"ShieldEarning", &MakeStep<ShieldEarningTutorialStep>},
        {"RobberyTarget", &MakeStep<RobberyTargetTutorialStep>},
        {"Revenge", &MakeStep<RevengeTutorialStep>},
        {"YouAttacked", &MakeStep<YouAttackedTutorialStep>},
        {"FixEngine", &MakeStep<FixEngineTutorialStep>},
        {"Sailrace", &MakeStep<SailraceTutorialStep>},
        {"Fuel", &MakeStep<FuelTutorialStep>},
        {"Event", &MakeStep<EventTutorialStep>},
        {"AttackNPC", &MakeStep<AttackNPCTutorial>},
        {"LongGrading", &MakeStep<LongGradingTutorial>},
        {"LongStarProgress", &MakeStep<LongStarProgressTutorial>},
    };
    // These names share one class family and differ by pet, so they carry an argument the table's
    // plain functions cannot take.
    static const std::pair<const char*, const char*> kPets[] = {
        {"FeedParrot", "parrot"}, {"FeedRacoon", "raccoon"}, {"FeedDog", "doggy"}};
    for (const auto& [reminder, pet] : kPets)
        if (name == reminder) return FeedPetTutorial::Make(pet);
    // Make returns null for a name it does not know, and the search then goes on.
    if (auto reminder = NavigationReminder::Make(name)) return reminder;
    if (name == "Autoroll") {
        // While the energy step is running, a step of the same class is returned on purpose:
        // ChangeStep drops a step of the type already current, so the energy step plays on to its
        // end.
        if (dynamic_cast<EnergyTutorialStep*>(_currentStep.get())) return std::make_shared<EnergyTutorialStep>();
        return std::make_shared<AutorollTutorialStep>();
    }
    for (const Row& row : kTable)
        if (name == row.name) return row.make();
    // Matched by part of the name, so "ServerSpin" with any suffix fits. It needs an empty
    // `_currentStep`; with a step running the name yields null.
    if (name.find("ServerSpin") != std::string::npos && !_currentStep) {
        return std::make_shared<ServerSpinTutorialStep>();
    }
    return nullptr;
}

// Turns a name into the running step. Until the intro is done, the stored progress outranks the
// name given: with "1" stored, any name leads to "building". A name that yields no step clears the
// current one, but only outside the main tutorial and not while an event blocks.
void TutorialController::ChangeStep(std::string stepName) {
    // Without a prefs document (a reminder tapped while disconnected) the stored intro progress is unknown, and the
    // name is kept as given.
    if (Corvex::StorageHandler::Prefs.Get()) {
        const std::string intro = Pref(kIntroKey);
        if (intro == "0") stepName = "greetings";
        if (intro == "1") stepName = "building";
        if (intro == "2") stepName = "ask_name";
    }
    std::shared_ptr<ITutorialStep> step = CreateTutorialStep(stepName);
    if (!GameManager::InMainTutorial()) ControlNavBarElement("Shop", true);
    if (!step) {
        // Drops the wait left by an earlier name, so at most one is held.
        _blockedWait.Dispose();
        auto clear = [this] {
            _blockedWait.Dispose();
            // Checked when the clearing happens, not when it was asked for, since the state can
            // change during the wait.
            if (GameManager::InMainTutorial() || !_currentStep) return;
            ClearStep();
        };
        const Reactive<bool>* blocked = TutorialHooks::EventBlocked;
        if (!blocked || !blocked->Get()) {
            clear();
            return;
        }
        // The current step stays up until the flag turns false.
        _blockedWait = blocked->Subscribe(*this, [clear](bool on) {
            if (!on) clear();
        });
        return;
    }
    step->InitializeStep();
    if (_currentStep) {
        const ITutorialStep& current = *_currentStep;
        const ITutorialStep& next = *step;
        // Compares the dynamic types, so a repeated name leaves the running step at its sub-step
        // and discards the new object. A second "MaxBet" during the bet step, for example, does
        // not start it over.
        if (typeid(current) == typeid(next)) return;
    }
    // The order of these rules matters: outside the main tutorial the home ship button may be
    // hidden here and is shown again below, so it ends up visible.
    if (!SailraceManager::TutorialIsActive.Get()) {
        ControlNavBarElement(NavBarType::HomeShip, false);
        ControlNavBarElement(NavBarType::Sailrace, false);
    } else if (ProfileInTutorial() && !SailraceManager::RxData.Get()) {
        ControlNavBarElement(NavBarType::Sailrace, false);
    }
    if (!GameManager::InMainTutorial()) ControlNavBarElement(NavBarType::HomeShip, true);
    // Reads the outgoing step, so it has to run before `_currentStep` is replaced.
    if (dynamic_cast<SailraceTutorialStep*>(_currentStep.get()) && dynamic_cast<FuelTutorialStep*>(step.get())) {
        SendAnalitics(std::to_string(AnalystSailraceStep()) + ".0", "Emptyspin1");
    }
    // Stored before NextStep so that the first sub-step already finds itself current. The local
    // `step` keeps the object alive even if that sub-step clears the controller's pointer. The
    // replaced step's ExitStep is not called here; ClearStep does that.
    _currentStep = step;
    _currentName = stepName;
    step->NextStep();
}

void TutorialController::ClearStep() {
    // Everything the dropped step put up comes down with it, or the screen would stay locked.
    DisableHand();
    DisableAllSpaces();
    DisableBubble();
    DisableCaptain();
    DisableScreenBlock(false);
    SetHandOrder(kHandOrder);
    // The pointer is emptied before ExitStep runs, so code called from there sees no current step
    // and a nested ClearStep cannot exit the same step twice.
    if (auto step = std::exchange(_currentStep, nullptr)) step->ExitStep();
    _currentName.clear();
}

// Waits for the next prefs document after the connection is lost, as the intro progress is read
// from it, and only then rebuilds the step.
void TutorialController::HandleDisconnect() {
    auto wait = std::make_shared<Subscription>();
    *wait = Corvex::StorageHandler::Prefs.SubscribeChanges(*this, [this, wait](const std::shared_ptr<Json>& prefs) {
        if (!prefs) return;
        wait->Dispose();
        DoDisconnect();
    });
}

// ClearStep has to come before ChangeStep. With the old step still in place, a new one of the same
// type would be dropped and a scripted spin would get no step at all.
void TutorialController::DoDisconnect() {
    WriteDefaults();
    ClearStep();
    ChangeStep(GameManager::Tutorial.Get());
}

// --- Analytics and rules ------------------------------------------------------------------------------------------

void TutorialController::SendAnalitics(const std::string& stepId, const std::string& serverId) {
    Analyst::LogEvent(kAnalyticsEvent, Json{{"Step_id", stepId}, {"Server_id", serverId}});
}

// Takes its strings by value and moves them into the timer's callback, which runs after the
// caller's own are gone.
void TutorialController::SendAnaliticsWithTimeOut(std::string stepId, std::string serverId, Seconds timeOut) {
    After(kDelayedTimer, timeOut,
          [stepId = std::move(stepId), serverId = std::move(serverId)] { SendAnalitics(stepId, serverId); });
}

// Position of the server's current name in the main list; 0 without a project or when the name is
// not in that list.
int TutorialController::AnalystMainStep() {
    const auto& project = GameModel::Project;
    return project ? StepOf(project->MainTutorial, GameManager::Tutorial.Get()) : 0;
}

int TutorialController::AnalystSailraceStep() {
    const auto& project = GameModel::Project;
    return project ? StepOf(project->SailraceTutorial, GameManager::Tutorial.Get()) : 0;
}

bool TutorialController::BetweenParts() {
    return !GameManager::InTutorial() && !SailraceManager::TutorialIsActive.Get();
}

bool TutorialController::AutorollOrMainFinal() {
    const auto& project = GameModel::Project;
    const MTutorial* autoroll = project ? RecordOf(project->MainTutorial, "Autoroll") : nullptr;
    // Without an "Autoroll" record there is no number to hold against.
    if (!autoroll || !GameManager::InMainTutorial()) return false;
    // Holds from the "Autoroll" record onwards. With that record at step 5, a name at 4 fails and
    // one at 6 passes, except "MaxBet", which is ruled out wherever it stands.
    return AnalystMainStep() >= autoroll->Step && GameManager::Tutorial.Get() != "MaxBet";
}

// True in the sailrace part, apart from its two named steps and the time the engine step is on.
bool TutorialController::NotSailraceOrFuelSteps() {
    const std::string& name = GameManager::Tutorial.Get();
    return SailraceManager::TutorialIsActive.Get() && name != "Sailrace" && name != "Fuel" && gInstance &&
           !gInstance->InFixEngineStep;
}

// One satisfied rule is enough. Without a controller there is no tutorial to protect, so holding
// is allowed.
bool TutorialController::AllowHoldSpin() {
    return !gInstance || BetweenParts() || AutorollOrMainFinal() || NotSailraceOrFuelSteps();
}

// A profile whose server step is no longer the first spins counts as having done the intro;
// WaitForLoad then stores "3" for it.
bool TutorialController::OldPlayersFirstCheck() {
    return GameManager::Data && GameManager::Data->Tutorial() != "CoinEarning";
}

// Gives an empty string when the document is missing, is not an object or lacks the key. Other
// values than strings come back as JSON text, so a stored number 0 reads "0" and compares like the
// string.
std::string TutorialController::Pref(const std::string& key) {
    const auto& prefs = Corvex::StorageHandler::Prefs.Get();
    if (!prefs || !prefs->is_object()) return {};
    auto it = prefs->find(key);
    if (it == prefs->end()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

void TutorialController::SetPref(const std::string& key, const std::string& value) {
    Corvex::StorageHandler::SetPrefs(key, Json(value));
}

// --- Overlay ------------------------------------------------------------------------------------------------------

void TutorialController::EnableHand(const std::string& handName, bool setParent, bool reversed) {
    if (handName.empty()) return;
    // A name with no registered target leaves the hand as it was.
    if (Node* rect = TutorialTargets::Find(handName)) EnableHand(*rect, setParent, reversed);
}

// Places the hand on the point's centre. With `setParent` the point is also remembered and
// OnLateFrame follows it; otherwise the hand stays at this spot and any earlier target is
// forgotten.
void TutorialController::EnableHand(Node& point, bool setParent, bool reversed) {
    if (!hand || !handAnchor) return;
    handAnchor->SetWorldPosition(point.WorldRect().Center());
    _handTarget = setParent ? Ref<Node>(point) : Ref<Node>();
    _handScale = {1, reversed ? -1.0f : 1.0f};
    handAnchor->SetScale(_handScale);
    hand->Show();
}

void TutorialController::EnableHandDelayed(std::string handName, Seconds delay, bool setParent, bool reversed) {
    // One delayed hand at a time: a newer request replaces the pending one. The name is looked up
    // when the delay ends, so the target may be registered in the meantime.
    _handCoroutine.Cancel();
    _handCoroutine = After(kHandTimer, delay, [this, handName = std::move(handName), setParent, reversed] {
        EnableHand(handName, setParent, reversed);
    });
}

// Flips the stored scale, so two calls cancel out. The next EnableHand sets the direction anew.
void TutorialController::ReverseHand() {
    _handScale.y = -_handScale.y;
    if (handAnchor) handAnchor->SetScale(_handScale);
}

void TutorialController::DisableHand() {
    // Without this a hand still waiting for its delay would appear after it had been switched off.
    _handCoroutine.Cancel();
    if (hand) hand->Hide();
    _handTarget.Reset();
}

void TutorialController::SetHandOrder(int newOrder) {
    if (handCanvas) handCanvas->sortingOrder = newOrder;
}

bool TutorialController::HandShown() const {
    return hand && hand->Visible();
}

void TutorialController::EnableSpace(const std::string& spaceName) {
    if (!TutorialTargets::Find(spaceName)) return;
    // Removing the name first keeps the list free of duplicates and moves a space lit again to the
    // end: A, B and then A leaves B, A, with A lit.
    std::erase(_spaces, spaceName);
    _spaces.push_back(spaceName);
    PlaceShade();
}

void TutorialController::EnableSpaceDelayed(std::string spaceName, Seconds delay) {
    After(kDelayedTimer, delay, [this, spaceName = std::move(spaceName)] { EnableSpace(spaceName); });
}

// If the space removed was the lit one, the shade moves to the one lit before it, or goes out when
// none is left.
void TutorialController::DisableSpace(const std::string& spaceName) {
    std::erase(_spaces, spaceName);
    PlaceShade();
}

void TutorialController::DisableAllSpaces() {
    _spaces.clear();
    PlaceShade();
}

// Names whose target is not registered at the moment are passed over but stay in the list, so they
// count again once it returns.
Node* TutorialController::LitRect() const {
    // The space lit last is the one the player is to use; the rest of the screen stays dark until it goes out.
    for (auto it = _spaces.rbegin(); it != _spaces.rend(); ++it)
        if (TutorialTargets::Has(*it)) return TutorialTargets::Find(*it);
    return nullptr;
}

bool TutorialController::CoveredByWindow(const Node& rect) const {
    // What a tap at the space's centre reaches first, past the overlay, tells whether the space is what the player
    // sees there: it is covered when that belongs to a shown element (a window, a popup) that does not hold it.
    Engine* engine = Engine::TryCurrent();
    if (!engine) return false;
    const Node& overlay = GetNode();
    const Node* handLayer = handCanvas ? &handCanvas->GetNode() : nullptr;
    const auto within = [](const Node& node, const Node& branch) {
        return &node == &branch || node.IsDescendantOf(branch);
    };
    for (const Ref<Node>& ref : engine->GetInput().RaycastAll(rect.WorldRect().Center())) {
        const Node* hit = ref.TryGet();
        // The shade and the hand lie on top and would otherwise be the first hit each time.
        if (!hit || within(*hit, overlay) || (handLayer && within(*hit, *handLayer))) continue;
        if (within(*hit, rect)) return false;
        const UIElement* element = hit->GetInParent<UIElement>();
        // The first hit outside the overlay and the space decides. Scenery without an enclosing UI
        // element does not count as cover, nor does the window that contains the space itself.
        return element && element->Visible() && !within(rect, element->GetNode());
    }
    return false;
}

// Darkens the screen round the lit space with four bands and frames it with the click space.
// Nothing is shown when no space is lit or a window covers it.
void TutorialController::PlaceShade() {
    Node* rect = LitRect();
    const bool shaded = rect && !_aside;
    for (const Ref<Node>& band : _shade)
        if (band) band->SetActive(shaded);
    if (tutorialClickSpace) tutorialClickSpace->SetActive(shaded);
    // The placing below dereferences all four bands, so a single missing one ends it here.
    if (!shaded || !_shade[0] || !_shade[1] || !_shade[2] || !_shade[3]) return;
    const Rect r = rect->WorldRect();
    if (tutorialClickSpace) {
        // With the pivot at the low corner, position and size follow straight from the rectangle.
        // A space from (100, 200) to (300, 260) gets a frame of 220 by 80 at (90, 190).
        tutorialClickSpace->SetPivot({0, 0});
        tutorialClickSpace->SetSize(r.Size() + Vec2{kClickSpaceRim, kClickSpaceRim} * 2.0f);
        tutorialClickSpace->SetWorldPosition(r.Min() - Vec2{kClickSpaceRim, kClickSpaceRim});
    }
    const Vec2 lo = r.Min();
    const Vec2 hi = r.Max();
    const auto place = [](Node& band, Vec2 from, Vec2 to) {
        band.SetPivot({0, 0});
        band.SetSize(to - from);
        band.SetWorldPosition(from);
    };
    // The first two bands run the full width below `lo.y` and above `hi.y`; the other two fill
    // only the height between. They meet without overlapping, so no part is darkened twice. For a
    // space from (100, 200) to (300, 260) the first runs from (-3900, -3800) to (4300, 200) and
    // the third from (-3900, 200) to (100, 260).
    place(*_shade[0], {lo.x - kShadeReach, lo.y - kShadeReach}, {hi.x + kShadeReach, lo.y});
    place(*_shade[1], {lo.x - kShadeReach, hi.y}, {hi.x + kShadeReach, hi.y + kShadeReach});
    place(*_shade[2], {lo.x - kShadeReach, lo.y}, {lo.x, hi.y});
    place(*_shade[3], {hi.x, lo.y}, {hi.x + kShadeReach, hi.y});
}

void TutorialController::OnLateFrame() {
    Node* lit = _spaces.empty() ? nullptr : LitRect();
    // Worked out first, because the hand, the bubble and the shade below all go by this frame's
    // value.
    _aside = lit && CoveredByWindow(*lit);
    if (Node* target = _handTarget.TryGet(); target && handAnchor) {
        // An attached hand goes out of sight with its target, as a part of it would, and does not point through a
        // window at what lies under it.
        const bool covered = _aside || (HandShown() && CoveredByWindow(*target));
        handAnchor->SetActive(target->ActiveInHierarchy() && !covered);
        handAnchor->SetWorldPosition(target->WorldRect().Center());
    } else if (handAnchor && handAnchor->ActiveSelf() == _aside) {
        // Reached when the hand follows no target. It also brings back an anchor that was hidden
        // along with a former target; the test above avoids setting a state that already holds.
        handAnchor->SetActive(!_aside);
    }
    // The bubble and the captain would lie over the window's own buttons.
    if (bubbleAnchor && bubbleAnchor->ActiveSelf() == _aside) bubbleAnchor->SetActive(!_aside);
    // Repeated each frame as the lit target may move or become covered. With an empty list the
    // shade was already put out by the call that emptied it.
    if (!_spaces.empty()) PlaceShade();
}

void TutorialController::EnableBubble(const std::string& position) {
    UIElements::Current().Show(kBubble, kCategory);
    if (!bubbleAnchor) return;
    const BubbleSpot* spot = position == "up"       ? &bubbleUpPoint
                             : position == "middle" ? &bubbleMiddlePoint
                             : position == "down"   ? &bubbleDownPoint
                                                    : nullptr;
    // An unknown position still shows the bubble, at the place it had last.
    if (!spot) return;
    bubbleAnchor->SetAnchors(spot->anchor);
    bubbleAnchor->SetAnchoredPosition(spot->offset);
}

void TutorialController::DisableBubble() {
    UIElements::Current().Hide(kBubble, kCategory);
}

void TutorialController::EnableCaptain() {
    UIElements::Current().Show(kCaptain, kCategory);
}

void TutorialController::DisableCaptain() {
    UIElements::Current().Hide(kCaptain, kCategory);
}

void TutorialController::SetCaptainEmote(CaptainEmotes emote) {
    if (!captainSprite) return;
    switch (emote) {
        case CaptainEmotes::Regular: captainSprite->SetSprite(captainRegular); break;
        case CaptainEmotes::Like: captainSprite->SetSprite(captainLike); break;
        case CaptainEmotes::Joy: captainSprite->SetSprite(captainJoy); break;
        case CaptainEmotes::Fire: captainSprite->SetSprite(captainFire); break;
    }
}

// The text goes to one of two labels, depending on the OK button, and the other is emptied so that
// an earlier text does not remain beside it.
void TutorialController::SetText(const std::string& token, bool showOk) {
    const std::string text = MUtil::Tr(token);
    if (tutorialTextWithOk) tutorialTextWithOk->SetText(showOk ? text : std::string());
    if (tutorialTextWithoutOk) tutorialTextWithoutOk->SetText(showOk ? std::string() : text);
    if (okButton) okButton->SetActive(showOk);
}

void TutorialController::EnableScreenBlock(bool black) {
    if (!tutorialScreenBlock) return;
    if (auto* image = tutorialScreenBlock->Get<Image>()) image->color = black ? screenBlockColor : kClearBlock;
    tutorialScreenBlock->SetActive(true);
}

void TutorialController::DisableScreenBlock(bool white) {
    if (!tutorialScreenBlock) return;
    // The colour is reset only on request. EnableScreenBlock sets it each time anyway, so
    // ClearStep can pass false.
    if (auto* image = tutorialScreenBlock->Get<Image>(); image && white) image->color = kClearBlock;
    tutorialScreenBlock->SetActive(false);
}

void TutorialController::ControlNavBar(bool state) {
    for (auto& bar : TutorialTargets::NavBars())
        if (Node* node = bar.navBarElement.TryGet()) node->SetActive(state);
}

// Switches only the first element with this name, whereas the overload by type switches every
// element of that type.
void TutorialController::ControlNavBarElement(const std::string& name, bool state) {
    for (auto& bar : TutorialTargets::NavBars()) {
        if (bar.name != name) continue;
        if (Node* node = bar.navBarElement.TryGet()) node->SetActive(state);
        return;
    }
}

void TutorialController::ControlNavBarElement(NavBarType type, bool state) {
    for (auto& bar : TutorialTargets::NavBars())
        if (bar.type == type)
            if (Node* node = bar.navBarElement.TryGet()) node->SetActive(state);
}

void TutorialController::GoToSlotMachine() {
    if (UINavigation::Instance) UINavigation::Instance->SlotMachinePage();
}

void TutorialController::GoToHomeShip() {
    if (UINavigation::Instance) UINavigation::Instance->HomeShipPage();
}

}  // namespace sr
