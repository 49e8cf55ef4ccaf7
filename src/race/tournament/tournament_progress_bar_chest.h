#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class Image;
class MTournamentStep;
class Node;

/// One step chest over the tournament's animated bar. When its step is reached the chest opens and, a moment later,
/// its closed piece flies to the screen's "OpenChestCenter", where the prize chest opens.
class TournamentProgressBarChest : public Component {
public:
    // Set by the scene.
    std::vector<Ref<Image>> _images;
    Ref<Node> _closed;
    float speed = 1800;  // canvas units per second

    /// Shows the step's chest at its place, closed unless `open`.
    void Init(const MTournamentStep& step, bool open = false);
    /// Stops a flight and puts the closed piece back.
    void Reset();
    /// Opens the chest and sends it to the centre.
    void Complete(const MTournamentStep& step);
    /// The chest is opening or on its way to the centre.
    [[nodiscard]] bool Flying() const { return _wait >= 0 || _moving; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void SetSprites(const MTournamentStep& step, bool open);

    Ref<Node> _center;
    float _wait = -1;  // seconds until the flight starts; below 0 while none is due
    bool _moving = false;
};

}  // namespace sr
