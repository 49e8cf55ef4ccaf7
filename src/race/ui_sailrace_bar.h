#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class Image;
class Node;

/// A fill bar that shows a gain as it happens: the main fill keeps the settled amount while the substrate and its
/// glow ("BarDistanceFill", "Animation") run on to the new one at `_duration` of the bar per second, with marks
/// riding on their edge; then the main fill takes the new amount and the glow goes.
class UISailraceBar : public Component {
public:
    // Set by the scene.
    Ref<Image> _fillSubstrate;
    Ref<Image> _fillSubstrateGlow;
    Ref<Image> _fill;
    std::vector<Ref<Node>> _markedPoint;
    float _duration = 2;

    /// Runs the bar to `value` (0 to 1) from the settled amount.
    void SetField(float value);
    /// The amount the bar has settled on, and the one it runs to.
    [[nodiscard]] float Settled() const { return _fillOriginal; }
    [[nodiscard]] float Value() const { return _value; }
    [[nodiscard]] bool Animating() const { return _enabled; }

protected:
    void OnFrame() override;

private:
    void PlaceMarks(float amount);

    float _fillOriginal = 0;
    float _value = 0;
    bool _enabled = false;
};

}  // namespace sr
