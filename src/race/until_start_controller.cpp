/*
 * Chooses what the bubble says and whether it appears at all. UntilStartBubble compares the ship's
 * room with the configured one, fills the labels, then leaves Show or Hide to a named call a
 * moment later. Hide also restores the parts that the room message switches off.
 */
#include "race/until_start_controller.h"

#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_project.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/label.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"
#include "ship/ship_manager.h"

namespace sr {

namespace {

constexpr Seconds kDelay{0.1};
constexpr const char* kElement = "UntilStart";
constexpr const char* kCategory = "Sailrace";
constexpr const char* kShowCall = "Show";
constexpr const char* kHideCall = "Hide";

// Both overloads skip a reference that is not set.
void SetActive(const Ref<Node>& node, bool on) {
    if (node) node->SetActive(on);
}

void SetActive(const Ref<Label>& label, bool on) {
    if (label) label->GetNode().SetActive(on);
}

}  // namespace

UntilStartController* UntilStartController::Instance = nullptr;

void UntilStartController::OnCreate() {
    Instance = this;
}

void UntilStartController::OnDestroy() {
    // Clears the pointer only if it still names this object, so a later instance that has replaced
    // it stays registered.
    if (Instance == this) Instance = nullptr;
}

void UntilStartController::UntilStartBubble() {
    const int activation = GameModel::Project ? GameModel::Project->SailraceTutorActivation : 0;
    const auto ship = ShipManager::Data;
    // Either call may still be pending from an earlier request; dropping both lets only the latest
    // decide.
    Cancel(kShowCall);
    Cancel(kHideCall);
    if (ship && ship->CurrentRoom() >= activation) {
        const auto& left = SailraceManager::RxTimeToStart.Get();
        // The countdown needs a time to start and no race data; otherwise the bubble is taken
        // away.
        if (left && !SailraceManager::RxData.Get()) {
            if (_timerText) _timerText->SetText(SailraceUtil::SailraceRemainingTimeFormat(left));
            if (_nextSailraceText) _nextSailraceText->SetText(MUtil::Tr("Sailrace.NextSailrace"));
            After(kShowCall, kDelay, [this] { Show(); });
        } else {
            After(kHideCall, kDelay, [this] { Hide(); });
        }
        return;
    }
    // With activation at 5 and the ship in room 4, only the text naming room 5 remains. No ship
    // data leads here too.
    SetActive(_timer, false);
    SetActive(_untilText, false);
    if (_nextSailraceText) _nextSailraceText->SetText(MUtil::Tr("tutorial.engine.condition.text1", activation));
    After(kShowCall, kDelay, [this] { Show(); });
}

void UntilStartController::Show() {
    UIElements::Current().Show(kElement, kCategory);
}

void UntilStartController::Hide() {
    SetActive(_timer, true);
    SetActive(_untilText, true);
    UIElements::Current().Hide(kElement, kCategory);
}

}  // namespace sr
