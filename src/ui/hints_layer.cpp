/*
 * Shows hints one at a time from a first-in, first-out queue. A hint calls `Activate` to join and
 * `Deactivate` to leave; once its hiding finishes, `Next` drops the head and shows the following
 * one. `IsEnable` tells `DisableWhenHints` components to stay hidden until the queue has run
 * empty.
 */
#include "ui/hints_layer.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "ui/ui_utils.h"

namespace sr {

HintsLayer* HintsLayer::Instance = nullptr;
Reactive<bool> HintsLayer::IsEnable{true};

void Hint::DoDisconnect() {
    UIUtils::HideUi(*this);
    AfterDeactivate();
    Disconnect();
}

void Hint::Activate() {
    if (HintsLayer::Instance) HintsLayer::Instance->Activate(*this);
}

void Hint::Deactivate() {
    if (HintsLayer::Instance) HintsLayer::Instance->Deactivate(*this);
    AfterDeactivate();
}

void HintsLayer::Init() {
    Instance = this;
    for (const auto& child : GetNode().Children()) {
        if (Hint* hint = child->Get<Hint>()) {
            _hints.push_back(hint);
            hint->Init();
        }
    }
}

void HintsLayer::Destroyed() {
    // Only the registered layer clears the pointer, so a newer instance keeps its place.
    if (Instance == this) Instance = nullptr;
}

void HintsLayer::Activate(Hint& hint) {
    // A hint already waiting is not queued twice.
    if (std::ranges::find(_queue, &hint) != _queue.end()) return;
    _queue.push_back(&hint);
    IsEnable.Set(true);
    // A head that hid itself before its end lets the newcomer show at once.
    if (_queue.size() == 1 || !UIUtils::IsVisible(*_queue.front())) UIUtils::ShowUi(hint);
}

void HintsLayer::Deactivate(Hint& hint) {
    UIUtils::HideUi(hint, [this] { Next(); });
}

void HintsLayer::Next() {
    if (!_queue.empty()) _queue.pop_front();
    if (_queue.empty()) {
        IsEnable.Set(false);
        return;
    }
    UIUtils::ShowUi(*_queue.front());
}

void HintsLayer::CompleteJoin() {
    IsEnable.Set(true);
}

void HintsLayer::NotInTutorial() {
    // Each hint may queue itself here, so the queue is judged only after the loop.
    for (Hint* hint : _hints) hint->CompleteJoin();
    IsEnable.Set(!_queue.empty());
}

void HintsLayer::Disconnect() {
    // Emptied first; `DoDisconnect` hides hints directly, without `Next`, so no successor is
    // shown.
    _queue.clear();
    IsEnable.Set(true);
    for (Hint* hint : _hints) hint->DoDisconnect();
}

void DisableWhenHints::OnCreate() {
    HintsLayer::IsEnable.Subscribe(*this, [this](bool pending) {
        if (pending) {
            UIUtils::HideUi(*this);
        } else {
            UIUtils::ShowUi(*this);
        }
    });
}

}  // namespace sr
