/*
 * Keeps the tree of nodes and works out their placement on demand. A parent owns its children, and
 * the scene its roots, so moving a node means taking its pointer out of one list and putting it
 * into another. Placement setters store a value and mark the subtree dirty; the size, position and
 * matrix getters go through UpdateLayout, which first brings the ancestors up to date. Changes of
 * activity, new components and destruction are handed to the engine.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace sr {

namespace {

// Scales first, then rotates, then moves: with scale (2, 1), 90 degrees and position (10, 0), the
// point (1, 0) lands on (10, 2).
glm::mat3 Placement(Vec2 position, float degrees, Vec2 scale) {
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians), s = std::sin(radians);
    // Columns: x axis, y axis, translation.
    return glm::mat3(c * scale.x, s * scale.x, 0, -s * scale.y, c * scale.y, 0, position.x, position.y, 1);
}

Vec2 Apply(const glm::mat3& m, Vec2 p) {
    const glm::vec3 r = m * glm::vec3(p, 1);
    return {r.x, r.y};
}

}  // namespace

Node::Node(Scene& scene, Node* parent, std::string name) : _name(std::move(name)), _scene(&scene), _parent(parent) {
    _activeInHierarchy = !parent || parent->_activeInHierarchy;
}

Node::~Node() = default;

Engine& Node::GetEngine() const {
    return _scene->GetEngine();
}

std::string Node::Path() const {
    if (!_parent) return _name;
    return _parent->Path() + "/" + _name;
}

Node& Node::AddChild(std::string name) {
    // Nodes live on the heap, so the returned reference stays good when the list of children
    // grows.
    _children.push_back(std::unique_ptr<Node>(new Node(*_scene, this, std::move(name))));
    return *_children.back();
}

Node& Node::Instantiate(const Template& make) {
    Engine& engine = GetEngine();
    engine.BeginBuild();
    Node* top = nullptr;
    try {
        top = &make(*this);
    } catch (...) {
        // Each BeginBuild needs its EndBuild, on failure too. There is no finished top node then,
        // so this node stands in for it.
        engine.EndBuild(*this);
        throw;
    }
    engine.EndBuild(*top);
    return *top;
}

Node* Node::FindChild(std::string_view name) const {
    for (const auto& child : _children)
        if (child->_name == name) return child.get();
    return nullptr;
}

// An empty path gives this node. Each step takes the first child of that name and never goes back:
// if two children are called "a" and only the second has a "b", "a/b" finds nothing.
Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    while (node && !path.empty()) {
        const auto slash = path.find('/');
        node = node->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(node);
}

// Searches depth-first, so a match deep under the first child wins over a later direct child. This
// node itself is not tested.
Node* Node::FindDeep(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->_name == name) return child.get();
        if (Node* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

bool Node::IsDescendantOf(const Node& other) const {
    for (const Node* n = _parent; n; n = n->_parent)
        if (n == &other) return true;
    return false;
}

// The node must be in its list. The caller becomes the sole owner, and dropping the result would
// delete the whole subtree; `_parent` and `_scene` are left for the caller to update.
std::unique_ptr<Node> Node::TakeFromParent() {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& n) { return n.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    return self;
}

void Node::SetSceneRecursive(Scene& scene) {
    _scene = &scene;
    for (auto& child : _children) child->SetSceneRecursive(scene);
}

void Node::SetParent(Node& parent, bool keepWorld) {
    if (&parent == _parent) {
        SetAsLastSibling();
        return;
    }
    // Checked before anything changes, so a throw leaves the tree as it was. IsDescendantOf does
    // not count the node itself, hence the first test.
    if (&parent == this || parent.IsDescendantOf(*this)) throw std::logic_error("a node cannot move under itself");
    // These come from the old ancestors, so they must be read before the parent changes.
    const Vec2 worldPosition = WorldPosition();
    const Vec2 worldScale = WorldScale();
    const float worldRotation = WorldRotation();
    std::unique_ptr<Node> self = TakeFromParent();
    Scene& oldScene = *_scene;
    _parent = &parent;
    if (&parent.GetScene() != &oldScene) SetSceneRecursive(parent.GetScene());
    parent._children.push_back(std::move(self));
    if (keepWorld) {
        const Vec2 parentScale = parent.WorldScale();
        // A world scale of 2 under a parent of scale 4 becomes 0.5. A parent scale of 0 cannot be
        // divided out and gives 0.
        _scale = {parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                  parentScale.y != 0 ? worldScale.y / parentScale.y : 0};
        _rotation = worldRotation - parent.WorldRotation();
    }
    // The position comes last: it needs a layout made with the new parent, scale and rotation.
    MarkDirty();
    if (keepWorld) SetWorldPosition(worldPosition);
    GetEngine().NodeActivityChanged(*this);
}

std::size_t Node::SiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _scene->_roots;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    std::unique_ptr<Node> self = TakeFromParent();
    // The index counts the siblings without this node: in A, B, C, moving A to 1 gives B, A, C.
    // Larger values mean the end, which SetAsLastSibling relies on.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(static_cast<std::size_t>(-1));
}

void Node::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Node::Destroy() {
    if (_destroyPending) return;
    _destroyPending = true;
    GetEngine().QueueDestroy(*this);
}

void Node::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    GetEngine().NodeActivityChanged(*this);
}

void Node::Walk(const std::function<bool(Node&)>& visit) {
    // A false from `visit` skips this node's subtree only; the walk goes on with its siblings.
    if (!visit(*this)) return;
    // Children may be added during the walk; index so that the walk stays valid.
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->Walk(visit);
}

void Node::Attach(std::unique_ptr<Component> component) {
    // Set before the engine hears of the component, which finds the engine through its node.
    component->_node = this;
    _components.push_back(std::move(component));
    GetEngine().ComponentAdded(*_components.back());
}

// --- Placement ---------------------------------------------------------------------------------------------------

void Node::MarkDirty() {
    // A dirty node's whole subtree is dirty, so the walk can stop at one that already is.
    _dirty = true;
    for (auto& child : _children)
        if (!child->_dirty)
            child->MarkDirty();
        else
            child->_dirty = true;
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
    // Here and in the setters below, an unchanged value returns early and spares the subtree a new
    // layout.
    if (min == _anchorMin && max == _anchorMax) return;
    _anchorMin = min;
    _anchorMax = max;
    MarkDirty();
}
void Node::SetPivot(Vec2 pivot) {
    if (pivot == _pivot) return;
    _pivot = pivot;
    MarkDirty();
}
void Node::SetSizeDelta(Vec2 sizeDelta) {
    if (sizeDelta == _sizeDelta) return;
    _sizeDelta = sizeDelta;
    MarkDirty();
}
void Node::SetAnchoredPosition(Vec2 position) {
    if (position == _anchoredPosition) return;
    _anchoredPosition = position;
    MarkDirty();
}
void Node::SetScale(Vec2 scale) {
    if (scale == _scale) return;
    _scale = scale;
    MarkDirty();
}
void Node::SetRotation(float degrees) {
    if (degrees == _rotation) return;
    _rotation = degrees;
    MarkDirty();
}

void Node::SetSize(Vec2 size) {
    UpdateLayout();
    // The size is the anchor span plus the delta, so the delta takes up the difference. With a
    // span of 300 and a delta of -20 the size is 280; asking for 200 makes the delta -100.
    SetSizeDelta(_sizeDelta + (size - _size));
}

void Node::UpdateLayout() const {
    if (!_dirty) return;
    Rect parentRect;
    const glm::mat3* parentWorld = nullptr;
    if (_parent) {
        _parent->UpdateLayout();
        parentRect = _parent->LocalRect();
        parentWorld = &_parent->_world;
    } else {
        const Vec2 canvas = _scene->GetEngine().GetScreen().CanvasSize();
        parentRect = {0, 0, canvas.x, canvas.y};
    }
    // Anchors are fractions of the parent's rectangle, whose origin is the parent's pivot. A
    // parent 100 wide with pivot 0.5 spans -50 to 50, so both anchors at 1 with an anchored
    // position of -10 put this node's pivot at 40.
    const Vec2 anchorMin = parentRect.Min() + _anchorMin * parentRect.Size();
    const Vec2 anchorMax = parentRect.Min() + _anchorMax * parentRect.Size();
    _size = (anchorMax - anchorMin) + _sizeDelta;
    _localPosition = anchorMin + (anchorMax - anchorMin) * _pivot + _anchoredPosition;
    const glm::mat3 local = Placement(_localPosition, _rotation, _scale);
    _world = parentWorld ? *parentWorld * local : local;
    _dirty = false;
}

Vec2 Node::Size() const {
    UpdateLayout();
    return _size;
}

Rect Node::LocalRect() const {
    UpdateLayout();
    return {-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y};
}

Vec2 Node::LocalPosition() const {
    UpdateLayout();
    return _localPosition;
}

const glm::mat3& Node::WorldMatrix() const {
    UpdateLayout();
    return _world;
}

Vec2 Node::LocalToWorld(Vec2 local) const {
    return Apply(WorldMatrix(), local);
}

Vec2 Node::WorldToLocal(Vec2 world) const {
    // The inverse exists only while no scale from here up to the root is 0.
    return Apply(glm::inverse(WorldMatrix()), world);
}

void Node::SetWorldPosition(Vec2 world) {
    UpdateLayout();
    const Vec2 inParent = _parent ? _parent->WorldToLocal(world) : world;
    // Anchored and local position differ by a fixed offset, so both move by the same amount: from
    // local 40 and anchored -10, a target of 60 gives anchored 10.
    SetAnchoredPosition(_anchoredPosition + (inParent - _localPosition));
}

std::array<Vec2, 4> Node::WorldCorners() const {
    const Rect r = LocalRect();
    // LocalRect has just updated the layout, so `_world` can be read directly.
    const glm::mat3& m = _world;
    return {Apply(m, {r.x, r.y}), Apply(m, {r.x, r.Top()}), Apply(m, {r.Right(), r.Top()}), Apply(m, {r.Right(), r.y})};
}

Rect Node::WorldRect() const {
    const auto corners = WorldCorners();
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Multiplies the scales axis by axis and leaves rotations between levels out of account.
Vec2 Node::WorldScale() const {
    Vec2 scale = _scale;
    for (const Node* n = _parent; n; n = n->_parent) scale *= n->_scale;
    return scale;
}

// The sum in degrees is not wrapped: 270 under 180 gives 450.
float Node::WorldRotation() const {
    float rotation = _rotation;
    for (const Node* n = _parent; n; n = n->_parent) rotation += n->_rotation;
    return rotation;
}

}  // namespace sr
