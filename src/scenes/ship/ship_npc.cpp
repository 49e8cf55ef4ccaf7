/*
 * Puts the crew into the ship's cabins, chooses what they say and animates them. The controller
 * creates hidden members once the rooms are loaded, then on opening the home page collects a
 * CrewSituation, lets ChooseCrewLines pick the lines and shows just the members chosen. Each
 * ShipNpc moves by its walker, poses its figure from the walker's state and keeps its bubble
 * inside the given space. A tap on the bubble comes back to the controller's Tap, which pays out,
 * repairs or sends a reminder through OnReminder.
 */
#include "scenes/ship/ship_npc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/random.h"
#include "config/m_util.h"
#include "config/records/m_ship.h"
#include "engine/assets/assets.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "platform/preferences.h"
#include "protocol/sailrace.pb.h"
#include "scenes/ship/cut_scene_controller.h"
#include "scenes/ship/interactive_cabin_triggers.h"
#include "scenes/ship/ship_rooms_view.h"
#include "scenes/ship/ship_ui.h"
#include "session/game_manager.h"
#include "ship/ship_manager.h"
#include "slot/raids/attack_controller.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {

constexpr int kPointsCount = 3;
// The figure's own motion, in canvas units, degrees and radians per second.
constexpr float kFigureScale = 1.0f;
// Breathing stretches the height by at most 1.5 percent either way.
constexpr float kBreath = 0.015f;
constexpr float kBreathRate = 2.2f;
constexpr float kStepLift = 7;
constexpr float kStepTilt = 3;
constexpr float kStepRate = 9;
constexpr float kUpScale = 0.95f;
constexpr float kHopLift = 26;
// The shadow stays on the floor; at the top of a hop it is this much smaller and fainter.
constexpr float kShadowShrink = 0.3f;
constexpr float kShadowFade = 0.45f;
// The counts are compared with "greater than", so the nudge begins at the third start in a row.
constexpr int kLongProgressStarts = 2;  // starts without progress after which the crew nudges
constexpr const char* kLongStarKey = "LongStar";
constexpr const char* kLongGradingKey = "LongGrading";

// Counts the game's starts since the last reset under a device key.
int CountStart(const char* key) {
    // A missing key reads as 0, so the first start counts 1. Saving is left to the caller, which
    // writes both counters at once.
    auto& prefs = Preferences::Device();
    const int count = int(prefs.GetInt(key, 0)) + 1;
    prefs.SetInt(key, count);
    return count;
}

void ResetCount(const char* key, int& count) {
    // The running start counts as 1 again, which ends the nudge at once; with the key gone, the
    // next start counts from 1 too.
    count = 1;
    Preferences::Device().Delete(key);
    Preferences::Device().Save();
}

// The type is tested before the action: an attacked phrase stays sad even when its action is a
// reminder.
const char* MoodOf(const CrewLine& line) {
    if (line.type == "AttackedPhrase") return "sad";
    if (line.type == "RandomRewardPhrase") return "glad";
    if (line.action == CrewAction::Reminder) return "surprised";
    if (line.type == "PlotPhrase") return "calm";
    return "glad";
}

}  // namespace

// Returns how far to move the bubble, with y upwards. Example: space 0..100 both ways, bubble x
// 20..60 and y 70..110, head at (30, 75), half width 10. The top sticks out by 10, so y is -10;
// the bottom at 60 is then below the head, and as he stands left of the centre the bubble goes
// right by 30 + 10 - 20 = 20. It ends at x 40..80, y 60..100.
Vec2 BubbleShift(const Rect& bubble, const Rect& space, Vec2 head, float halfWidth) {
    Vec2 shift{};
    shift.y = std::min(0.0f, space.Top() - bubble.Top());
    // Once lowered past his head the bubble would cover him, so it moves to the side with more
    // room.
    if (bubble.y + shift.y < head.y) {
        const bool toTheRight = head.x < space.Center().x;
        shift.x = toTheRight ? head.x + halfWidth - bubble.x : head.x - halfWidth - bubble.Right();
    }
    if (bubble.x + shift.x < space.x) shift.x = space.x - bubble.x;
    // Checked after the left edge, so for a bubble wider than the space the right edge wins at
    // this step.
    if (bubble.Right() + shift.x > space.Right()) shift.x = space.Right() - bubble.Right();
    // It never leaves him: with him past the window's edge it hangs on to him, and goes out of sight with him.
    shift.x = std::clamp(shift.x, head.x - halfWidth - bubble.Right(), head.x + halfWidth - bubble.x);
    // Too little room either way: the top wins, as the name plate and the header are over it.
    shift.y = std::max(shift.y, space.y - bubble.y);
    shift.y = std::min(shift.y, space.Top() - bubble.Top());
    return shift;
}

// --- ShipNpc ------------------------------------------------------------------------------------------------------

void ShipNpc::OnStart() {
    if (_bubbleButton) _bubbleButton->AddListener(*this, [this] { ExecuteCallback(); });
    // A dialogue closes any open bubble and drops its action.
    CutSceneController::InCutScene.Subscribe(*this, [this](bool playing) {
        if (playing && BubbleShown()) HideBubble();
    });
    SetMood(_mood);
    // The resting place is taken before PlaceBubble first moves the bubble; every later shift is
    // measured from it.
    if (_popUp) _bubbleSpot = _popUp->AnchoredPosition();
}

void ShipNpc::Pose(Node& figure, Node* shadow) const {
    // Idle he breathes; walking he steps and sways, a little smaller when he walks up into the cabin; a tap makes
    // him hop once.
    const float t = _stateTime;
    const float face = _walker.Mirrored() ? -1.0f : 1.0f;
    float scale = kFigureScale, stretch = 1, lift = 0, tilt = 0;
    switch (_walker.Current()) {
        case NpcWalker::State::Idle: stretch = 1 + kBreath * std::sin(t * kBreathRate); break;
        case NpcWalker::State::Move:
            lift = kStepLift * std::abs(std::sin(t * kStepRate));
            tilt = kStepTilt * std::sin(t * kStepRate);
            if (_walker.WalkingUp()) scale *= kUpScale;
            break;
        case NpcWalker::State::Interact:
            // One arc over a second: 0 at the start, 26 units at half a second, 0 again at one.
            // The min keeps him on the floor if the state lasts longer.
            lift = kHopLift * std::sin(std::numbers::pi_v<float> * std::min(t, 1.0f));
            break;
    }
    // The mirror sign goes on x alone, and the breathing stretch on y alone.
    figure.SetScale({face * scale, scale * stretch});
    figure.SetAnchoredPosition({0, lift});
    figure.SetRotation(tilt);
    if (!shadow) return;
    // The lift as a share of a full hop. At the top the shadow has scale 0.7 and alpha 0.55; a
    // walking step of 7 units gives 7 / 26, about 0.27, and shrinks it by some 8 percent.
    const float air = std::clamp(lift / kHopLift, 0.0f, 1.0f);
    shadow->SetScale(scale * (1 - kShadowShrink * air));
    shadow->SetAlpha(1 - kShadowFade * air);
}

void ShipNpc::SetNpcToCabin(Node& points) {
    // The spots below are the points' positions within this node, so he has to be its child for
    // them to fit. Calling this again with another cabin's points moves him there.
    GetNode().SetParent(points);
    std::vector<Vec2> spots;
    for (const auto& child : points.Children()) spots.push_back(child->AnchoredPosition());
    _walker.SetPoints(std::move(spots), kPointsCount);
    GetNode().SetAnchoredPosition(_walker.Position());
}

void ShipNpc::SetMood(const std::string& mood) {
    // Remembered even while there is no figure, so that OnStart can apply it.
    _mood = mood;
    if (_figure) _figure->SetSprite(Assets::GetSprite("crew/" + _art + "_" + mood));
}

void ShipNpc::SetText(const std::string& text, const SpritePtr& icon, std::function<void()> onTap) {
    // During the main tutorial or a dialogue the request is dropped, not queued: he stays as he
    // is, without a new bubble.
    if (GameManager::InMainTutorial() || CutSceneController::InCutScene.Get()) return;
    if (!_popUp) return;
    _popUp->SetActive(true);
    const bool textOnly = !icon && !text.empty();
    const bool iconOnly = icon && text.empty();
    // Also true when both text and icon are missing; the combined layout then shows with an empty
    // text.
    const bool both = !textOnly && !iconOnly;
    if (_textOnly) _textOnly->SetActive(textOnly);
    if (_iconOnly) _iconOnly->SetActive(iconOnly);
    if (_textAndIcon) _textAndIcon->SetActive(both);
    // The bubble takes the size of its layout.
    if (Node* layout = textOnly ? _textOnly.TryGet() : iconOnly ? _iconOnly.TryGet() : _textAndIcon.TryGet()) {
        _popUp->SetSize(layout->Size());
    }
    if (textOnly && _textFromTextGroup) _textFromTextGroup->SetText(text);
    if (iconOnly && _iconFromIconGroup) _iconFromIconGroup->SetSprite(icon);
    if (both && _textFromTextAndIconGroup) _textFromTextAndIconGroup->SetText(text);
    if (both && _iconFromTextAndIconGroup) _iconFromTextAndIconGroup->SetSprite(icon);
    // Without an action a tap still closes the bubble and makes him hop.
    _onTap = onTap ? std::move(onTap) : std::function<void()>([] {});
}

void ShipNpc::ExecuteCallback() {
    // The action may switch the page, which hides the crew: it runs after the bubble is cleared.
    auto action = std::move(_onTap);
    // A moved-from std::function has no defined content, so it is emptied explicitly.
    _onTap = nullptr;
    HideBubble();
    _walker.Interact();
    SetMood("glad");
    if (action) action();
}

void ShipNpc::HideBubble() {
    _onTap = nullptr;
    if (_popUp) _popUp->SetActive(false);
}

void ShipNpc::DisableNpc() {
    HideBubble();
    // Hiding cuts a walk or hop short, so that he is idle when shown again.
    _walker.EnterIdle();
    GetNode().SetActive(false);
}

void ShipNpc::Show() {
    GetNode().SetActive(true);
}

bool ShipNpc::Visible() const {
    return GetNode().ActiveSelf();
}

bool ShipNpc::BubbleShown() const {
    return _popUp && _popUp->ActiveSelf();
}

void ShipNpc::OnFrame() {
    // Taken before the update, so that the end of a hop can be noticed further down.
    const auto before = _walker.Current();
    _walker.Update(Time::DeltaSeconds(), Random::Engine());
    GetNode().SetAnchoredPosition(_walker.Position());
    // A tap starts his hop between frames: the pose's clock restarts with any state it has not posed yet.
    if (_posed != _walker.Current()) {
        _posed = _walker.Current();
        _stateTime = 0;
    }
    _stateTime += Time::DeltaSeconds();
    if (_figure) Pose(_figure->GetNode(), _shadow.TryGet());
    // The glad face from a tap lasts as long as the hop, then he turns calm.
    if (before == NpcWalker::State::Interact && _walker.Current() == NpcWalker::State::Idle) SetMood("calm");
}

void ShipNpc::OnLateFrame() {
    // Placed after the frame's movement, so the bubble is fitted to where he stands now.
    PlaceBubble();
}

void ShipNpc::PlaceBubble() {
    if (!BubbleShown() || !_bubbleSpace) return;
    Node& bubble = *_popUp;
    // Back to the resting place before measuring; otherwise each frame's shift would be added to
    // the last one.
    bubble.SetAnchoredPosition(_bubbleSpot);
    const Node& self = GetNode();
    const Vec2 scale = self.WorldScale();
    // The shift is divided by this scale below, and a node scaled to nothing has no place to show
    // the bubble anyway.
    if (scale.x == 0 || scale.y == 0) return;
    const Vec2 head = self.LocalToWorld({0, _headHeight});
    const Vec2 shift = BubbleShift(bubble.WorldRect(), _bubbleSpace->WorldRect(), head, _halfWidth * scale.x);
    // The shift is in world units and the anchored position in his own: 20 world units at scale
    // 0.5 are 40 here.
    bubble.SetAnchoredPosition(_bubbleSpot + Vec2{shift.x / scale.x, shift.y / scale.y});
}

// --- ShipNpcController --------------------------------------------------------------------------------------------

Command<std::string> ShipNpcController::OnReminder;

void ShipNpcController::OnStart() {
    // Each start raises both counts by one. Upgrades of pieces, wall or engine reset the first, a
    // finished room the second.
    _starsSession = CountStart(kLongStarKey);
    _gradeSession = CountStart(kLongGradingKey);
    Preferences::Device().Save();
    ShipManager::OnUpgradePiece.Subscribe(*this, [this](const UpgradeData& data) {
        ResetCount(kLongStarKey, _starsSession);
        // The cabin's member is pleased with every new piece.
        if (ShipManager::Data) {
            // Looked up with find, so a cabin without a member gets no empty entry in the map.
            auto found = _npcs.find(ShipManager::Data->currentroom());
            if (found != _npcs.end() && found->second) found->second->SetMood("glad");
        }
        (void)data;
    });
    ShipManager::OnUpgradeWall.Subscribe(*this, [this](int) { ResetCount(kLongStarKey, _starsSession); });
    ShipManager::OnUpgradeEngine.Subscribe(*this, [this](int) { ResetCount(kLongStarKey, _starsSession); });
    ShipManager::OnCompleteRoom.Subscribe(*this, [this](int) { ResetCount(kLongGradingKey, _gradeSession); });
    // The rooms view redraws first; then each room of the window gets its member. The lines are chosen when the
    // page opens, and once the crew first comes on board.
    ShipRoomsView::IsLoad.Subscribe(*this, [this](bool loaded) {
        if (!loaded) return;
        EnsureCrew();
        // Needed when the rooms finish loading with the page already open, as the page change
        // below came too early to choose lines.
        if (UINavigation::Current == UINavigation::Page::HomeShip) InitTriggers();
    });
    ShipManager::RxData.Subscribe(*this, [this](const ShipManager::ShipPtr&) {
        if (ShipRoomsView::IsLoad.Get()) EnsureCrew();
    });
    UINavigation::RxCurrent.Subscribe(*this, [this](UINavigation::Page page) {
        // Leaving any page clears the crew, so lines are chosen afresh on each visit.
        HideAll();
        if (page == UINavigation::Page::HomeShip && ShipRoomsView::IsLoad.Get()) InitTriggers();
    });
    // A target's ship has no crew of ours; they stay away until the next page change.
    ShipUI::InAttackView.Subscribe(*this, [this](bool attack) {
        if (attack) HideAll();
    });
    AttackController::InAttack.Subscribe(*this, [this](bool attack) {
        if (attack) HideAll();
    });
}

// Can be called at any time: it only adds members that are missing, hidden until Place shows them.
// A cabin needs a root, a number in the crew's range and at least two points; engine rooms are
// passed over.
void ShipNpcController::EnsureCrew() {
    if (!_ship || !_createNpc) return;
    // Rooms leave the window with their members; the map keeps only those alive.
    std::erase_if(_npcs, [](const auto& entry) { return !entry.second; });
    const auto& rooms = _ship->Rooms();
    for (const auto& slot : rooms) {
        if (!slot || !slot->root || slot->number < 0 || slot->number >= crew::kCabins) continue;
        if (slot->model && slot->model->Id.find("engine") != std::string::npos) continue;
        if (_npcs.contains(slot->number)) continue;
        Node* points = slot->root->FindChild("NpcPoints");
        if (!points || points->Children().size() < 2) continue;
        ShipNpc& npc = _createNpc(*points, slot->number);
        npc.SetNpcToCabin(*points);
        npc.DisableNpc();
        _npcs[slot->number] = npc;
    }
    // One figure serves all cabins. He is made at the first room's points and moved by Place; if
    // that parent goes away with him, the empty reference lets him be made again.
    if (!_pantelis && !rooms.empty() && rooms.front()->root) {
        if (Node* points = rooms.front()->root->FindChild("NpcPoints")) {
            ShipNpc& npc = _createNpc(*points, crew::kPantelis);
            npc.SetNpcToCabin(*points);
            npc.DisableNpc();
            _pantelis = npc;
        }
    }
}

void ShipNpcController::HideAll() {
    for (auto& [cabin, npc] : _npcs) {
        if (npc) npc->DisableNpc();
    }
    if (_pantelis) _pantelis->DisableNpc();
}

// Collects the whole state in one value, so the choice of lines depends on nothing else but the
// trigger data and the random engine.
CrewSituation ShipNpcController::Situation() const {
    CrewSituation s;
    const auto& ship = ShipManager::Data;
    s.currentRoom = ship ? ship->currentroom() : 0;
    s.present.reset();
    for (const auto& [cabin, npc] : _npcs) {
        if (npc && cabin >= 0 && cabin < crew::kCabins) s.present.set(std::size_t(cabin));
    }
    s.pantelisLoaded = bool(_pantelis);
    s.inTutorial = GameManager::InTutorial();
    s.prize = GameManager::InteractivePrize.Get() != nullptr;
    s.upgradeEngine = ShipManager::CanUpgradeEngine();
    // With the limit at 2, a count of 3 is the first to nudge.
    s.longStarProgress = _starsSession > kLongProgressStarts;
    s.longGrading = _gradeSession > kLongProgressStarts;
    if (_conditions) {
        const InteractiveCabinTriggers& t = *_conditions;
        s.sailraceFinishAlert = t.SailraceFinishAlert.Get();
        s.tournamentFinishAlert = t.TournamentFinishAlert.Get();
        s.sailraceQuestComplete = t.SailraceQuestComplete.Get();
        s.bonusWheelRemind = t.BonusWheelRemind.Get();
        s.feed = {t.FeedParrot.Get(), t.FeedRaccoon.Get(), t.FeedDog.Get()};
    }
    if (ship && ShipManager::RoomModel) {
        for (int i = 0; i < ship->roomupgrades_size(); ++i) {
            const auto& piece = ship->roomupgrades(i);
            if (!piece.isdamaged()) continue;
            s.attacked = true;
            // A damaged piece beyond the configured list still marks the ship as attacked, but has
            // no price to check.
            if (i >= int(ShipManager::RoomModel->Upgrades.size())) continue;
            const auto& levels = ShipManager::RoomModel->Upgrades[std::size_t(i)]->Data;
            const int next = piece.current() + 1;
            // A repair costs half the price of the next level: for a piece at level 1 with level 2
            // priced 1000, 500 coins are enough. One such piece suffices, and a piece at its last
            // level never counts as affordable.
            if (next >= 0 && next < int(levels.size()) &&
                GameManager::Money.Get() >= levels[std::size_t(next)]->Price / 2) {
                s.repairAffordable = true;
            }
        }
    }
    s.reminded = _reminded;
    return s;
}

void ShipNpcController::InitTriggers() {
    HideAll();
    // Checked after hiding, so during a raid the crew is gone and no lines are chosen.
    if (ShipUI::InAttackView.Get() || AttackController::InAttack.Get()) return;
    _selected = ChooseCrewLines(Situation(), _triggersData, Random::Engine());
    for (const auto& [cabin, line] : _selected) Place(cabin, line);
}

void ShipNpcController::Place(int cabin, const CrewLine& line) {
    // The index operator may add an empty entry for an unknown cabin; the null check stops here
    // and EnsureCrew erases the entry later.
    Ref<ShipNpc> npc = line.pantelis ? _pantelis : _npcs[cabin];
    if (!npc) return;
    if (line.pantelis) {
        // He speaks in the cabin of its own member, whose parent node holds the points he needs.
        // Without that member there is nowhere to put him and the line is dropped.
        auto own = _npcs.find(cabin);
        if (own == _npcs.end() || !own->second) return;
        if (Node* points = own->second->GetNode().Parent()) npc->SetNpcToCabin(*points);
    }
    npc->Show();
    npc->SetMood(MoodOf(line));
    const SpritePtr icon = line.icon.empty() || !_icon ? nullptr : _icon(line.icon);
    const std::string text = line.textKey.empty() ? std::string() : MUtil::Tr(line.textKey);
    // The line is captured by value, since the bubble outlives this call and the next choice
    // replaces the stored lines.
    npc->SetText(text, icon, [this, line] { Tap(line); });
}

void ShipNpcController::Tap(const CrewLine& line) {
    switch (line.action) {
        case CrewAction::Close: break;
        case CrewAction::TakePrize: GameManager::AcquireInteractivePrize(); break;
        case CrewAction::Repair:
            // Only while the repair can still be paid; otherwise the bubble just closes.
            if (Situation().repairAffordable) OnReminder.Execute(line.reminder);
            break;
        case CrewAction::Reminder:
            // Noted before the command runs: the command may switch pages and lead to a new choice
            // of lines, which has to know this reminder was used.
            _reminded.insert(line.reminder);
            OnReminder.Execute(line.reminder);
            break;
    }
}

}  // namespace sr
