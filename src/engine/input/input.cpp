/*
 * Turns the window events queued for a frame into callbacks on the components under each pointer.
 * Feed only queues; Dispatch resets the per-frame state and passes pointer events in order to
 * Handle, which converts positions to the canvas and calls Down, Move or Up. Those find a node
 * with HitTest, climb from it with HandlerFor to a component that wants that kind of event, and
 * call it through Deliver. A held pointer keeps the press and drag components chosen in Down, so
 * drags and the release still reach them after the pointer has left them.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/scene/drawable.h"
#include "engine/scene/fault.h"

namespace sr {

namespace {

// Canvas units a pointer travels before a press becomes a drag.
constexpr float kDragThreshold = 12;

// One node that is not interactable blocks its whole subtree, since the climb covers the ancestors
// too.
bool InteractableUpTree(const Node* node) {
    for (; node; node = node->Parent())
        if (!node->Interactable()) return false;
    return true;
}

// A null target is ignored, so callers can pass the result of HandlerFor or TryGet unchecked. The
// cast goes sideways from Component to PointerHandler, and a component that doesn't mix it in is
// skipped.
template <class Call>
void Deliver(Component* target, const char* what, Call&& call) {
    if (!target) return;
    auto* handler = dynamic_cast<PointerHandler*>(target);
    if (!handler) return;
    Faults::Guard([&] { call(*handler); }, [&] { return target->Describe() + "." + what; });
}

}  // namespace

Input::Input(Engine& engine) : _engine(engine) {}

Input::~Input() = default;

void Input::Feed(const PointerEvent& event) {
    _queue.push_back(event);
}

void Input::Feed(const KeyEvent& event) {
    _keys.push_back(event);
}

void Input::Dispatch() {
    // Cleared before the events run, so a press and release fed in the same frame leave both flags
    // true.
    _primaryWentDown = _primaryWentUp = false;
    _pinch = 1;
    _touches.clear();
    // A handler may feed new events during the loop. They land in the other vector and wait for
    // the next Dispatch, so the iteration stays valid.
    _handling.swap(_queue);
    for (const PointerEvent& event : _handling) Handle(event);
    _handling.clear();
    if (!_keys.empty()) {
        std::vector<KeyEvent> keys;
        keys.swap(_keys);
        for (const KeyEvent& key : keys)
            Faults::Guard([&] { keyPressed.Raise(key); }, [] { return std::string("key handler"); });
    }
}

Input::Pointer& Input::PointerFor(int id) {
    for (Pointer& p : _pointers)
        if (p.id == id) return p;
    _pointers.push_back({});
    _pointers.back().id = id;
    return _pointers.back();
}

void Input::Handle(const PointerEvent& event) {
    const Vec2 canvas = _engine.GetScreen().WindowToCanvas(event.position);
    // The wheel needs no press and returns before PointerFor, so it leaves no pointer entry.
    if (event.kind == PointerEvent::Kind::Wheel) {
        Faults::Guard([&] { wheeled.Raise(event.wheel); }, [] { return std::string("wheel handler"); });
        if (Component* target = HandlerFor(HitTest(canvas), kPointerScroll)) {
            PointerInfo info;
            info.id = event.id;
            info.position = canvas;
            Deliver(target, "OnScroll", [&](PointerHandler& h) { h.OnScroll(info, event.wheel); });
        }
        return;
    }
    Pointer& pointer = PointerFor(event.id);
    switch (event.kind) {
        case PointerEvent::Kind::Down:
            // A second Down without an Up ends the old press as cancelled at its last position: no
            // click follows.
            if (pointer.down) Up(pointer, pointer.lastCanvas, true);
            _touches.push_back({event.id, event.position, TouchPhase::Began});
            Down(pointer, canvas);
            break;
        case PointerEvent::Kind::Move:
            if (!pointer.down) break;  // a mouse moving with no button held is no finger
            _touches.push_back({event.id, event.position, TouchPhase::Moved});
            Move(pointer, canvas);
            break;
        case PointerEvent::Kind::Up:
        case PointerEvent::Kind::Cancel:
            if (!pointer.down) break;
            _touches.push_back({event.id, event.position,
                                event.kind == PointerEvent::Kind::Up ? TouchPhase::Ended : TouchPhase::Cancelled});
            Up(pointer, canvas, event.kind == PointerEvent::Kind::Cancel);
            break;
        case PointerEvent::Kind::Wheel: break;
    }
    // Also drops the entry PointerFor made for an unpressed move. Only held pointers remain,
    // oldest entry first, which is why Move and Up take front() as the primary. This has to come
    // last, as `pointer` refers into the vector.
    std::erase_if(_pointers, [](const Pointer& p) { return !p.down; });
}

void Input::Down(Pointer& pointer, Vec2 canvas) {
    pointer.down = true;
    pointer.lastCanvas = canvas;
    pointer.info = {};
    pointer.info.id = pointer.id;
    pointer.info.position = pointer.info.pressPosition = canvas;
    // This pointer is already marked down, so a count of 1 means no other is held.
    const bool primary =
        std::count_if(_pointers.begin(), _pointers.end(), [](const Pointer& p) { return p.down; }) == 1;
    if (primary) {
        _primaryWentDown = true;
        _primaryPosition = canvas;
        Faults::Guard([&] { primaryDown.Raise(canvas); }, [] { return std::string("pointer-down handler"); });
    }
    // Runs after primaryDown, so the hit reflects what its listeners changed in the tree.
    Node* hit = HitTest(canvas);
    Hover(pointer, hit);
    Component* press = HandlerFor(hit, kPointerPress);
    pointer.pressHandler = press;
    pointer.dragHandler = HandlerFor(hit, kPointerDrag);
    pointer.info.pressed = press ? Ref<Node>(press->GetNode()) : Ref<Node>(hit);
    Deliver(press, "OnPointerDown", [&](PointerHandler& h) { h.OnPointerDown(pointer.info); });
    UpdatePinch();
}

void Input::Move(Pointer& pointer, Vec2 canvas) {
    pointer.info.delta = canvas - pointer.lastCanvas;
    pointer.info.position = canvas;
    pointer.lastCanvas = canvas;
    if (_pointers.front().id == pointer.id) _primaryPosition = canvas;
    Hover(pointer, HitTest(canvas));
    if (Component* drag = pointer.dragHandler.TryGet()) {
        // Measured from the press, not the previous event: moves to 5, 9 and 13 units away start
        // the drag at 13. That same event then delivers OnDrag as well.
        if (!pointer.info.dragging && glm::length(canvas - pointer.info.pressPosition) >= kDragThreshold) {
            pointer.info.dragging = true;
            Deliver(drag, "OnDragBegin", [&](PointerHandler& h) { h.OnDragBegin(pointer.info); });
        }
        if (pointer.info.dragging)
            if (Component* still = pointer.dragHandler.TryGet())
                Deliver(still, "OnDrag", [&](PointerHandler& h) { h.OnDrag(pointer.info); });
    }
    UpdatePinch();
}

void Input::Up(Pointer& pointer, Vec2 canvas, bool cancelled) {
    pointer.info.delta = canvas - pointer.lastCanvas;
    pointer.info.position = canvas;
    pointer.down = false;
    const bool primary = !_pointers.empty() && _pointers.front().id == pointer.id;
    if (primary) {
        _primaryWentUp = true;
        _primaryPosition = canvas;
    }
    Component* press = pointer.pressHandler.TryGet();
    Deliver(press, "OnPointerUp", [&](PointerHandler& h) { h.OnPointerUp(pointer.info); });
    // `dragging` is set only when a drag handler exists, so without one a long movement can still
    // end in a click.
    if (!cancelled && !pointer.info.dragging && press) {
        Component* under = HandlerFor(HitTest(canvas), kPointerPress);
        // Compares handlers, not nodes: pressing one child of a button and releasing over another
        // still clicks. The Ref is read again because OnPointerUp may have removed the component.
        if (under == pointer.pressHandler.TryGet())
            Deliver(under, "OnClick", [&](PointerHandler& h) { h.OnClick(pointer.info); });
    }
    if (pointer.info.dragging)
        if (Component* drag = pointer.dragHandler.TryGet())
            Deliver(drag, "OnDragEnd", [&](PointerHandler& h) { h.OnDragEnd(pointer.info); });
    // A lifted finger hovers nothing.
    Hover(pointer, nullptr);
    pointer.pressHandler.Reset();
    pointer.dragHandler.Reset();
    // The remaining fingers may form a different pair, so the next pinch measures a new starting
    // distance.
    _pinchDistance = 0;
}

void Input::Hover(Pointer& pointer, Node* hit) {
    Component* now = HandlerFor(hit, kPointerHover);
    Component* before = pointer.hovered.TryGet();
    if (now == before) return;
    // Stored before the callbacks, so the new state is in place when they run.
    pointer.hovered = now;
    Deliver(before, "OnPointerExit", [&](PointerHandler& h) { h.OnPointerExit(pointer.info); });
    Deliver(now, "OnPointerEnter", [&](PointerHandler& h) { h.OnPointerEnter(pointer.info); });
}

void Input::UpdatePinch() {
    std::size_t downCount = 0;
    Vec2 a{}, b{};
    for (const Pointer& p : _pointers) {
        if (!p.down) continue;
        (downCount == 0 ? a : b) = p.lastCanvas;
        if (++downCount == 2) break;
    }
    if (downCount < 2) {
        _pinchDistance = 0;
        return;
    }
    const float distance = glm::length(a - b);
    // A zero distance means there is nothing to compare with yet. Distances of 100, 110 and 121
    // within one frame raise 1.1 twice and leave _pinch at 1.21.
    if (_pinchDistance > 0 && distance > 0) {
        const float ratio = distance / _pinchDistance;
        _pinch *= ratio;
        Faults::Guard([&] { pinched.Raise(ratio); }, [] { return std::string("pinch handler"); });
    }
    _pinchDistance = distance;
}

// A component without the wanted interest doesn't stop the climb: the default interests are 1 | 2
// = 3, and 3 & 4 is 0, so a drag passes on to the parents.
Component* Input::HandlerFor(Node* node, std::uint8_t interest) {
    for (; node; node = node->Parent())
        for (const auto& c : node->Components()) {
            if (!c->ActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && (h->PointerInterests() & interest))
                return c.get();
        }
    return nullptr;
}

void Input::BuildHits() {
    _drawList.Build(_engine);
}

bool Input::Hits(const DrawItem& item, Vec2 canvas) const {
    if (!item.drawable->raycastTarget || item.alpha <= 0) return false;
    Vec2 point = canvas;
    if (item.view) {
        // Undoes the item's view, so that the clip and the node are tested in the item's own
        // space.
        const glm::vec3 p = glm::inverse(*item.view) * glm::vec3(canvas, 1);
        point = {p.x, p.y};
    }
    if (item.clipped && !item.clip.Contains(point)) return false;
    if (!InteractableUpTree(item.node)) return false;
    return item.drawable->HitTest(item.node->WorldToLocal(point));
}

Node* Input::HitTest(Vec2 canvas) {
    // Rebuilt on each call, so a handler's changes count for the next event of the same frame.
    BuildHits();
    const auto items = _drawList.Items();
    // Later items are drawn on top, hence the backward walk. The test comes before the decrement,
    // so an empty list ends at once without wrapping.
    for (std::size_t i = items.size(); i-- > 0;)
        if (Hits(items[i], canvas)) return const_cast<Node*>(items[i].node);
    return nullptr;
}

std::vector<Ref<Node>> Input::RaycastAll(Vec2 canvas) {
    BuildHits();
    std::vector<Ref<Node>> out;
    const auto items = _drawList.Items();
    for (std::size_t i = items.size(); i-- > 0;) {
        Node* node = const_cast<Node*>(items[i].node);
        if (node->Name().empty() || !Hits(items[i], canvas)) continue;
        // A node may have several draw items; only its topmost hit is kept.
        if (std::none_of(out.begin(), out.end(), [node](const Ref<Node>& r) { return r.TryGet() == node; }))
            out.emplace_back(*node);
    }
    return out;
}

}  // namespace sr
