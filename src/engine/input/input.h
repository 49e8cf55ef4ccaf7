#pragma once

#include <span>
#include <vector>

#include "base/event.h"
#include "engine/input/pointer.h"
#include "engine/scene/draw_list.h"

namespace sr {

class Engine;
class Component;

/// Pointer input: events fed by the window layer are queued and dispatched at the start of the next frame,
/// through hit testing of what is drawn (topmost first). Only drawables with `raycastTarget` set, under nodes that
/// are interactable, can be hit, each by its own `HitTest`. Per-frame state (primary down, touches, pinch)
/// holds for the frame the events were dispatched in.
class Input {
public:
    explicit Input(Engine& engine);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    void Feed(const PointerEvent& event);
    void Feed(const KeyEvent& event);
    /// Handles what was fed; the engine calls it at the start of a frame.
    void Dispatch();

    /// The primary pointer went down this frame (seen before any click of the frame).
    [[nodiscard]] bool PrimaryWentDown() const { return _primaryWentDown; }
    [[nodiscard]] bool PrimaryWentUp() const { return _primaryWentUp; }
    /// Canvas position of the primary pointer, last known.
    [[nodiscard]] Vec2 PrimaryPosition() const { return _primaryPosition; }
    [[nodiscard]] std::span<const Touch> Touches() const { return _touches; }
    /// Finger distance now over finger distance at the previous frame, while two fingers are down; 1 otherwise.
    [[nodiscard]] float PinchThisFrame() const { return _pinch; }

    /// The primary pointer went down at this canvas position; raised before any handler hears the press.
    Event<Vec2> primaryDown;
    Event<float> wheeled;
    Event<float> pinched;
    Event<KeyEvent> keyPressed;

    /// The topmost hittable node at a canvas point, or null.
    [[nodiscard]] Node* HitTest(Vec2 canvas);
    /// Every hittable node with a name under a canvas point, topmost first.
    [[nodiscard]] std::vector<Ref<Node>> RaycastAll(Vec2 canvas);

private:
    struct Pointer {
        int id = 0;
        PointerInfo info;
        Ref<Component> pressHandler;
        Ref<Component> dragHandler;
        Ref<Component> hovered;
        Vec2 lastCanvas{};
        bool down = false;
    };

    void Handle(const PointerEvent& event);
    void Down(Pointer& pointer, Vec2 canvas);
    void Move(Pointer& pointer, Vec2 canvas);
    void Up(Pointer& pointer, Vec2 canvas, bool cancelled);
    void Hover(Pointer& pointer, Node* hit);
    void UpdatePinch();
    Pointer& PointerFor(int id);
    /// The first component from `node` up that is a pointer handler with `interest`.
    static Component* HandlerFor(Node* node, std::uint8_t interest);
    void BuildHits();
    bool Hits(const DrawItem& item, Vec2 canvas) const;

    Engine& _engine;
    std::vector<PointerEvent> _queue;
    std::vector<PointerEvent> _handling;
    std::vector<KeyEvent> _keys;
    std::vector<Pointer> _pointers;
    std::vector<Touch> _touches;
    DrawList _drawList;
    bool _primaryWentDown = false;
    bool _primaryWentUp = false;
    Vec2 _primaryPosition{};
    float _pinch = 1;
    float _pinchDistance = 0;
};

}  // namespace sr
