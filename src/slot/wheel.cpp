/*
 * Moves a reel by shifting the strip's parent down and carrying the picture that drops below the
 * border back to the top. `FixedStep` takes it through a lead-in of one spacing, a steady run, a
 * faster approach and a settling curve. `StopSpin` only arms the stop; `Replace` begins it when a
 * picture of the wanted symbol goes to the top. The queue `_slots` runs bottom to top, the reverse
 * of the parent's children, and both have to change together. `Init` comes first, as it measures
 * the spacing the distances rest on.
 */
#include "slot/wheel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "config/game_model.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_player.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"

namespace sr {

namespace {
constexpr float kBlurStretch = 1.3f;
constexpr float kLeadInClose = 1.0f / 20;         // of a spacing
constexpr float kApproachFactor = 2;              // the approach runs at twice the spinning speed
constexpr float kSettleTimePerSpeed = 1.0f / 20;  // settling time = speed / 20 x the stop time
constexpr float kMinStoppableSpeed = 1;
constexpr const char* kStopSound = "slot_spin_stop";
}  // namespace

Item::Item(const SlotMachineItem& symbol, Node& rect) : SlotMachineItem(symbol), _rect(rect) {
    if (auto* image = rect.Get<Image>()) _image = *image;
    UnBlurImage();
}

// Falls back to the resting picture when the symbol has no blurred one; a node without an Image is
// left alone.
void Item::BlurImage() {
    if (!_image) return;
    _image->SetSprite(SlotSpriteBlur() ? SlotSpriteBlur() : SlotSprite());
    _rect->SetScale({1, kBlurStretch});
}

void Item::UnBlurImage() {
    if (!_image) return;
    SpritePtr sprite = SlotSprite();
    // The tournament's picture is asked for at each return to rest, so a changed one appears the
    // next time the reel settles.
    if (SlotType() == sr::SlotType::TourCoin && GameModel::TourCoinSprite) {
        if (auto tournament = GameModel::TourCoinSprite()) sprite = std::move(tournament);
    }
    _image->SetSprite(std::move(sprite));
    _rect->SetScale({1, 1});
}

Curve Wheel::DefaultCurve(TypeAssist type) {
    switch (type) {
        case TypeAssist::Quick:
            // Down past the line by a quarter of a spacing, then back up onto it.
            return Curve({{0, 0, 0, -2.6f}, {0.32f, -0.26f, 0, 0}, {0.7f, 0.03f, 0, 0}, {1, 0, 0, 0}});
        // Ends at -1, which `AssistStop` scales to a whole revolution; the quick curve's unit is
        // one spacing.
        case TypeAssist::Mid: return Curve({{0, 0, 0, -2}, {1, -1, 0, 0}});
        case TypeAssist::Slow:
            // Long, then creeping onto the line: the suspense of a likely triple.
            return Curve({{0, 0, 0, -2}, {0.45f, -0.86f, -0.55f, -0.55f}, {1, -1, 0, 0}});
        // Runs 4% of the revolution too far before coming back: with 8 symbols, 0.04 x 8 = 0.32 of
        // a spacing.
        case TypeAssist::SlowOver: return Curve({{0, 0, 0, -2}, {0.8f, -1.04f, 0, 0}, {1, -1, 0, 0}});
    }
    return Curve::Constant(0);
}

void Wheel::Init(const std::vector<SlotMachineItem>& items) {
    _lootItems = items;
    _countLootsItems = items.size();
    _slots.clear();
    Node& pivot = *_pivot;
    const std::size_t count = pivot.ChildCount();
    if (count < 2)
        throw std::runtime_error("a reel strip needs at least two pictures, " + pivot.Path() + " has " +
                                 std::to_string(count));
    if (count > items.size())
        throw std::runtime_error("reel strip " + pivot.Path() + " has " + std::to_string(count) + " pictures for " +
                                 std::to_string(items.size()) + " symbols");
    // The last child is the lowest picture, so it takes the first symbol and the front of the
    // queue.
    for (std::size_t i = 0; i < count; ++i) _slots.emplace_back(items[i], pivot.Child(count - 1 - i));
    _spacing = HeightOf(pivot.Child(0)) - HeightOf(pivot.Child(1));
    _restY = pivot.AnchoredPosition().y;
}

void Wheel::StartSpin() {
    // Rebase the strip as a whole: the parent back to its resting place and the pictures down by as much, so
    // nothing moves on screen and the numbers stay small however long the game runs.
    Node& pivot = *_pivot;
    // After a scroll of 600 down, drift is -600; with a pivot scale of 2 each picture goes down
    // 300 of its own units while the parent goes up 600.
    const float drift = pivot.AnchoredPosition().y - _restY;
    if (drift != 0) {
        const float inPivot = drift / (pivot.Scale().y != 0 ? pivot.Scale().y : 1);
        for (const auto& child : pivot.Children()) {
            child->SetAnchoredPosition(child->AnchoredPosition() + Vec2{0, inPivot});
        }
        pivot.SetAnchoredPosition({pivot.AnchoredPosition().x, _restY});
    }
    // `_targetItem` still holds the last spin's symbol; this flag keeps `Replace` from stopping on
    // it before `StopSpin` is called.
    _isSpin = true;
    _isAssist = false;
    _isCurveAssist = false;
    _isStartedNextWheel = false;
    _curSpeedRotation = _defSpeedRotation;
    _targetPos = Height() - _spacing;
    for (auto& item : _slots) item.BlurImage();
}

void Wheel::FixedStep(float dt) {
    if (_isAssist) {
        AssistStop(dt);
    } else if (_isStartedNextWheel) {
        // A settled reel stays in this branch with speed 0 and so moves by nothing.
        MoveBy(_spacing * dt * std::trunc(_curSpeedRotation));
    } else if (_curSpeedRotation > 0) {
        const float left = Height() - _targetPos;
        MoveBy(std::min(left, _curSpeedRotation * dt * _spacing));
        if (std::abs(Height() - _targetPos) < _spacing * kLeadInClose) {
            _isStartedNextWheel = true;
            StartNextWheel();
        }
    }
    // One picture at most is moved per step, so a step has to stay under one spacing: the approach
    // at speed 15 and dt 0.02 makes 2 x 15 x 0.02 = 0.6.
    if (!_slots.empty() && _bottomBorder && HeightOf(_slots.front().ItemRect()) < HeightOf(*_bottomBorder)) Replace();
}

void Wheel::AssistStop(float dt) {
    if (!_isCurveAssist) {
        // A step that covers what is left arrives: far down the strip the last fraction of a move can round
        // away, and waiting for the position itself to pass the target would wait for ever.
        const float left = Height() - _targetPos;
        // With spacing 100, speed 15 and dt 0.02 a step is 60: 100 left becomes 40, and the next
        // step arrives and starts the curve.
        const float step = kApproachFactor * _curSpeedRotation * dt * _spacing;
        if (left > 0) MoveBy(std::min(left, step));
        if (left > step) return;
        _isCurveAssist = true;
        _assistElapsed = -dt;  // the curve starts at 0 in this very step
        _curSpeedRotation = 0;
        _prevPosYAtAssist = Height();
        for (auto& item : _slots) item.UnBlurImage();
    }
    _assistElapsed += dt;
    const float u = std::clamp(_assistElapsed / _assistDuration, 0.0f, 1.0f);
    const float scale = _typeAssist == TypeAssist::Quick ? _spacing : _spacing * float(_countLootsItems);
    SetHeight(_targetPos + scale * CurveOf(_typeAssist).Evaluate(u));
    if (_musicController && dt > 0) {
        // At half the spinning speed the loop has pitch 0.75 and volume 0.5; at a standstill it is
        // silent.
        const float v = std::abs(Height() - _prevPosYAtAssist) / dt;
        const float full = _spacing * _defSpeedRotation;
        _musicController->SetPitch(0.5f + 0.5f * v / full);
        _musicController->SetVolume(v / full);
        _prevPosYAtAssist = Height();
    }
    if (_assistElapsed >= _assistDuration) {
        // The state is settled before `onStop` is raised, so a listener that starts the reel again
        // doesn't have it overwritten.
        _isAssist = false;
        _isCurveAssist = false;
        _isStartedNextWheel = true;
        onStop.Raise();
        SoundPlayer::Play(kStopSound);
    }
}

void Wheel::StopSpin(const SlotMachineItem* target, float time, TypeAssist type) {
    // The speed is 0 once the settling curve has begun, so a late request can't change its shape
    // or length.
    if (!target || _curSpeedRotation <= kMinStoppableSpeed) return;
    _typeAssist = type;
    _targetItem = *target;
    _isSpin = false;
    // At speed 15 a `time` of 1 settles in 15 / 20 = 0.75 s.
    _assistDuration = _defSpeedRotation * kSettleTimePerSpeed * time;
}

void Wheel::Replace() {
    Node& pivot = *_pivot;
    Item item = std::move(_slots.front());
    _slots.pop_front();
    Node& rect = item.ItemRect();
    rect.SetAsFirstSibling();
    const Node& previousTop = pivot.Child(1);
    // `_spacing` is a canvas height, while the pictures are placed in the parent's units.
    const float spacingInPivot = _spacing / (pivot.WorldScale().y != 0 ? pivot.WorldScale().y : 1);
    rect.SetAnchoredPosition(previousTop.AnchoredPosition() + Vec2{0, spacingInPivot});
    if (!_isSpin && !_isAssist && _targetItem && _curSpeedRotation > kMinStoppableSpeed &&
        item.SlotType() == _targetItem->SlotType()) {
        _isAssist = true;
        const float first = HeightOf(pivot.Child(0));
        // To the line, less one revolution: with 8 pictures 100 apart, the top one at 450 and the
        // line at 100, d is -350 - 700 - 100 = -1150. On the way the picture is carried up 800
        // once, and 450 - 1150 + 800 = 100.
        const float d = (HeightOf(*_middle) - HeightOf(rect)) -
                        (first - HeightOf(pivot.Child(pivot.ChildCount() - 1))) - (first - HeightOf(pivot.Child(1)));
        _targetPos = Height() + d;
    }
    _slots.push_back(std::move(item));
}

// Halts the reel where it stands without raising `onStop`; the speed of 0 is what keeps later
// steps from moving it.
void Wheel::Reset() {
    _isAssist = false;
    _isCurveAssist = false;
    _assistElapsed = 0;
    _curSpeedRotation = 0;
    for (auto& item : _slots) item.UnBlurImage();
}

sr::SlotType Wheel::OnPayLine() const {
    const float line = HeightOf(*_middle);
    const Item* best = nullptr;
    for (const auto& item : _slots) {
        // On a tie the lower picture wins, since the queue starts at the bottom.
        if (!best || std::abs(HeightOf(item.ItemRect()) - line) < std::abs(HeightOf(best->ItemRect()) - line))
            best = &item;
    }
    return best ? best->SlotType() : sr::SlotType::None;
}

const Curve& Wheel::CurveOf(TypeAssist type) const {
    switch (type) {
        case TypeAssist::Quick: return _quickStopCurve;
        case TypeAssist::Mid: return _midStopCurve;
        case TypeAssist::Slow: return _slowStopCurve;
        case TypeAssist::SlowOver: return _slowStopOverCurve;
    }
    return _quickStopCurve;
}

void Wheel::MoveBy(float down) {
    Node& pivot = *_pivot;
    // The parent's position is in units of its own parent, hence that node's scale: 60 down at
    // scale 2 is a change of 30.
    const float scale = pivot.Parent() ? pivot.Parent()->WorldScale().y : 1;
    pivot.SetAnchoredPosition(pivot.AnchoredPosition() - Vec2{0, down / (scale != 0 ? scale : 1)});
}

void Wheel::SetHeight(float height) {
    MoveBy(Height() - height);
}

float Wheel::Height() const {
    return HeightOf(*_pivot);
}

float Wheel::HeightOf(const Node& node) {
    return node.WorldPosition().y;
}

}  // namespace sr
