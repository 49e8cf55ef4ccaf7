#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "base/event.h"
#include "engine/animation/curve.h"
#include "engine/scene/ref.h"
#include "slot/slot_machine_item.h"

namespace sr {

class AudioSource;
class Image;
class Node;

/// One symbol picture on a reel strip; switches between its resting and its moving look.
class Item : public SlotMachineItem {
public:
    Item(const SlotMachineItem& symbol, Node& rect);

    [[nodiscard]] Node& ItemRect() const { return *_rect; }
    void BlurImage();
    void UnBlurImage();

private:
    Ref<Node> _rect;
    Ref<Image> _image;
};

/// One reel: a strip of symbol pictures under one moving parent. It scrolls down, moves the picture that leaves
/// at the bottom back to the top, and once asked to stop lands the target symbol on the pay line after one more
/// revolution and a settling motion shaped by a curve. The slot machine advances it at every fixed step while a
/// spin runs; heights are canvas heights, distances are counted in symbol spacings.
class Wheel {
public:
    enum class TypeAssist { Quick = 0, Mid = 1, Slow = 2, SlowOver = 3 };

    // Set by the scene.
    Ref<Node> _pivot;         // the strip's parent; its children are the symbol pictures, the top one first
    Ref<Node> _bottomBorder;  // a picture below this height goes back to the top
    Ref<Node> _middle;        // the pay line's height
    float _defSpeedRotation = 15;
    Curve _quickStopCurve = DefaultCurve(TypeAssist::Quick);
    Curve _midStopCurve = DefaultCurve(TypeAssist::Mid);
    Curve _slowStopCurve = DefaultCurve(TypeAssist::Slow);
    Curve _slowStopOverCurve = DefaultCurve(TypeAssist::SlowOver);
    /// A loop whose pitch and volume follow the reel while it settles; optional.
    AudioSource* _musicController = nullptr;

    /// Raised when the reel has settled.
    Event<> onStop;
    /// Raised once per spin when the lead-in is done.
    std::function<void()> StartNextWheel = [] {};

    /// Builds the strip's queue from the pictures under `_pivot`, the bottom-most first, and measures the spacing.
    /// Throws when the strip has more pictures than `items` has symbols, or fewer than two.
    void Init(const std::vector<SlotMachineItem>& items);
    void StartSpin();
    /// One fixed step of motion.
    void FixedStep(float dt);
    /// Asks the reel to stop on `target` once it comes round; `time` sets the settling time. A reel at rest
    /// ignores it, and so does a request without a target.
    void StopSpin(const SlotMachineItem* target, float time, TypeAssist type);
    void Reset();

    [[nodiscard]] float Speed() const { return _curSpeedRotation; }
    /// The symbol whose picture is nearest the pay line.
    [[nodiscard]] sr::SlotType OnPayLine() const;
    [[nodiscard]] const std::deque<Item>& Slots() const { return _slots; }

    /// The settling curves the game uses unless a scene sets others: the long stops ease on down one whole
    /// revolution, the quick stop dips a little below the line and bounces back.
    static Curve DefaultCurve(TypeAssist type);

private:
    void AssistStop(float dt);
    void Replace();
    void MoveBy(float down);
    void SetHeight(float height);
    [[nodiscard]] float Height() const;
    [[nodiscard]] static float HeightOf(const Node& node);
    [[nodiscard]] const Curve& CurveOf(TypeAssist type) const;

    std::vector<SlotMachineItem> _lootItems;
    std::size_t _countLootsItems = 0;
    std::deque<Item> _slots;
    float _spacing = 0;
    float _restY = 0;
    float _curSpeedRotation = 0;
    bool _isSpin = false;
    bool _isStartedNextWheel = false;
    std::optional<SlotMachineItem> _targetItem;
    float _targetPos = 0;
    bool _isAssist = false;
    bool _isCurveAssist = false;
    float _assistDuration = 0.5f;
    float _assistElapsed = 0;
    float _prevPosYAtAssist = 0;
    TypeAssist _typeAssist = TypeAssist::Quick;
};

}  // namespace sr
