#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/geometry.h"
#include "engine/scene/ref.h"

namespace sr {

class Component;
class Engine;
class Node;
class Scene;

/// Builds a subtree (a row, a card, a room) under the given parent and returns its top node. Templates are
/// functions, so a copy is simply another call.
using Template = std::function<Node&(Node& parent)>;

/// One object of the scene tree. A node has a name, ordered children, its components and a rectangle placed by
/// anchors within its parent's rectangle (y up; the canvas is the parent of a scene's roots). The tree owns nodes,
/// a node owns its components; everyone else holds a `Ref`.
///
/// A node has its own active flag and an inherited one: it takes part in the frame only when it and all its
/// parents are active. `Destroy` takes effect at the end of the frame.
class Node final : public Tracked {
public:
    ~Node();

    // --- Structure ---------------------------------------------------------------------------------------------

    [[nodiscard]] const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// "Root/Parent/Name", for messages.
    [[nodiscard]] std::string Path() const;

    [[nodiscard]] Node* Parent() const { return _parent; }
    [[nodiscard]] Scene& GetScene() const { return *_scene; }
    [[nodiscard]] Engine& GetEngine() const;

    [[nodiscard]] std::size_t ChildCount() const { return _children.size(); }
    [[nodiscard]] Node& Child(std::size_t index) const { return *_children.at(index); }
    [[nodiscard]] std::span<const std::unique_ptr<Node>> Children() const { return _children; }

    /// Adds an empty child as the last sibling. On a live scene its components' hooks run as they are added;
    /// use `Instantiate` to build a whole subtree first.
    Node& AddChild(std::string name);
    /// Builds `make` under this node and then runs the creation hooks of the new subtree in tree order.
    Node& Instantiate(const Template& make);

    /// A direct child by name, or null.
    [[nodiscard]] Node* FindChild(std::string_view name) const;
    /// A descendant by a path of child names separated by '/', or null.
    [[nodiscard]] Node* Find(std::string_view path) const;
    /// The first descendant with that name, depth-first, inactive ones included; null when none.
    [[nodiscard]] Node* FindDeep(std::string_view name) const;
    [[nodiscard]] bool IsDescendantOf(const Node& other) const;

    /// Moves this node under `parent` as its last child. With `keepWorld` its world position, rotation and scale
    /// stay as they are; otherwise its local placement does.
    void SetParent(Node& parent, bool keepWorld = false);
    [[nodiscard]] std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    /// Frees this node, its subtree and components at the end of the frame, after their destroy hooks.
    void Destroy();
    [[nodiscard]] bool DestroyPending() const { return _destroyPending; }

    // --- Activity and drawing ----------------------------------------------------------------------------------

    [[nodiscard]] bool ActiveSelf() const { return _activeSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    /// Opacity of this node and everything under it, multiplied down the tree.
    [[nodiscard]] float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    /// False takes this subtree out of hit testing (it is still drawn).
    [[nodiscard]] bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    /// Children are cut to this node's rectangle, when drawn and when hit.
    [[nodiscard]] bool ClipsChildren() const { return _clipsChildren; }
    void SetClipsChildren(bool clips) { _clipsChildren = clips; }

    // --- Placement ---------------------------------------------------------------------------------------------

    [[nodiscard]] Vec2 AnchorMin() const { return _anchorMin; }
    [[nodiscard]] Vec2 AnchorMax() const { return _anchorMax; }
    [[nodiscard]] Vec2 Pivot() const { return _pivot; }
    [[nodiscard]] Vec2 SizeDelta() const { return _sizeDelta; }
    [[nodiscard]] Vec2 AnchoredPosition() const { return _anchoredPosition; }
    [[nodiscard]] Vec2 Scale() const { return _scale; }
    /// Degrees, counter-clockwise.
    [[nodiscard]] float Rotation() const { return _rotation; }

    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchors(Vec2 both) { SetAnchors(both, both); }
    void SetPivot(Vec2 pivot);
    void SetSizeDelta(Vec2 sizeDelta);
    void SetAnchoredPosition(Vec2 position);
    void SetScale(Vec2 scale);
    void SetScale(float scale) { SetScale({scale, scale}); }
    void SetRotation(float degrees);
    /// Sets the size directly: the size delta that gives this size under the present anchors.
    void SetSize(Vec2 size);

    /// The rectangle's size and its rectangle in its own space (the pivot at the origin).
    [[nodiscard]] Vec2 Size() const;
    [[nodiscard]] Rect LocalRect() const;
    /// The pivot's position in the parent's space.
    [[nodiscard]] Vec2 LocalPosition() const;
    /// From this node's space to the canvas.
    [[nodiscard]] const glm::mat3& WorldMatrix() const;
    [[nodiscard]] Vec2 LocalToWorld(Vec2 local) const;
    [[nodiscard]] Vec2 WorldToLocal(Vec2 world) const;
    /// The pivot's position on the canvas.
    [[nodiscard]] Vec2 WorldPosition() const { return LocalToWorld({0, 0}); }
    void SetWorldPosition(Vec2 world);
    /// Corners on the canvas: bottom-left, top-left, top-right, bottom-right.
    [[nodiscard]] std::array<Vec2, 4> WorldCorners() const;
    /// The bounding box of the corners on the canvas.
    [[nodiscard]] Rect WorldRect() const;
    /// Scale and rotation accumulated from the roots down (negative scale mirrors).
    [[nodiscard]] Vec2 WorldScale() const;
    [[nodiscard]] float WorldRotation() const;

    // --- Components --------------------------------------------------------------------------------------------

    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    [[nodiscard]] std::span<const std::unique_ptr<Component>> Components() const { return _components; }

    /// The first component of type T on this node, or null.
    template <class T>
    [[nodiscard]] T* Get() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// On this node, else the first among its descendants, depth-first.
    template <class T>
    [[nodiscard]] T* GetInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = Get<T>()) return t;
        for (const auto& child : _children)
            if (auto* t = child->GetInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    /// On this node, else on the nearest parent that has one.
    template <class T>
    [[nodiscard]] T* GetInParent() const {
        for (const Node* n = this; n; n = n->_parent)
            if (auto* t = n->Get<T>()) return t;
        return nullptr;
    }
    /// Every component of type T on this node and below, in tree order.
    template <class T>
    [[nodiscard]] std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    /// Depth-first walk of this subtree, inactive nodes included; `visit` returns false to skip a node's children.
    void Walk(const std::function<bool(Node&)>& visit);

private:
    friend class Scene;
    friend class Engine;
    Node(Scene& scene, Node* parent, std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : _children) child->CollectInChildren<T>(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    void MarkDirty();
    void UpdateLayout() const;
    void SetSceneRecursive(Scene& scene);
    std::unique_ptr<Node> TakeFromParent();

    std::string _name;
    Scene* _scene;
    Node* _parent;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;

    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    bool _interactable = true;
    bool _clipsChildren = false;
    float _alpha = 1;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100, 100};
    Vec2 _anchoredPosition{0, 0};
    Vec2 _scale{1, 1};
    float _rotation = 0;

    // Derived placement, recomputed when something above or here changed.
    mutable bool _dirty = true;
    mutable Vec2 _size{};
    mutable Vec2 _localPosition{};
    mutable glm::mat3 _world{1.0f};
};

}  // namespace sr
