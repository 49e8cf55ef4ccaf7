#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/geometry.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ship/crew_lines.h"
#include "ship/npc_walker.h"

namespace sr {

class Button;
class InteractiveCabinTriggers;
class Image;
class Label;
class Node;
class ShipRoomsView;

/// How far a speech bubble moves on the canvas from its spot over the speaker's head to stand whole in `space`.
/// Pushed down onto his head (`head`, the top of it) it goes beside him, past `halfWidth` of him, on the side with
/// more room. It keeps within reach of him, so a speaker past the space's edge takes his bubble out with him.
[[nodiscard]] Vec2 BubbleShift(const Rect& bubble, const Rect& space, Vec2 head, float halfWidth);

/// One crew member standing in his cabin: he idles and walks between the cabin's walk points, shows his mood on
/// his face and can carry a speech bubble with a text, an icon or both. Tapping the bubble runs its action, closes
/// it and makes him react.
class ShipNpc : public Component {
public:
    // Set by the scene.
    std::string _art;  // the figure's name in the crew atlas
    Ref<Image> _figure;
    Ref<Node> _shadow;  // on the floor under his feet, apart from the figure so that it stays down when he hops
    Ref<Node> _popUp;
    // The bubble's three layouts, each with its own widgets.
    Ref<Node> _textOnly, _iconOnly, _textAndIcon;
    Ref<Label> _textFromTextGroup, _textFromTextAndIconGroup;
    Ref<Image> _iconFromIconGroup, _iconFromTextAndIconGroup;
    Ref<Button> _bubbleButton;
    /// Where the bubble may stand: clear of the name plate, the header and the controls under the ship.
    Ref<Node> _bubbleSpace;
    /// The top of his head and his half width, unscaled, from his feet.
    float _headHeight = 0;
    float _halfWidth = 0;

    /// Stands him on the walk points of a cabin (`points`' children, in order) and puts him in his idle state.
    void SetNpcToCabin(Node& points);
    void SetText(const std::string& text, const SpritePtr& icon, std::function<void()> onTap);
    void ExecuteCallback();
    void DisableNpc();
    void Show();
    /// "calm", "glad", "cross", "surprised" or "sad".
    void SetMood(const std::string& mood);
    [[nodiscard]] bool Visible() const;
    [[nodiscard]] bool BubbleShown() const;

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    void HideBubble();
    /// Moves the shown bubble from its spot over his head into the bubble space; after the camera has moved.
    void PlaceBubble();
    void Pose(Node& figure, Node* shadow) const;

    NpcWalker _walker;
    NpcWalker::State _posed = NpcWalker::State::Idle;  // the state `_stateTime` runs in
    float _stateTime = 0;
    std::function<void()> _onTap;
    std::string _mood = "calm";
    Vec2 _bubbleSpot{};  // over his head, where the scene put the bubble
};

/// Brings the crew on board and decides, each time the home-ship page opens, who stands in his cabin and what he
/// says: reminders and the pending prize first, a damaged cabin's complaint, a plot line of the current room and
/// the members' own idle talk, at most three at a time. A tap on a reminder asks for its tutorial by name.
class ShipNpcController : public Component {
public:
    /// A reminder's name ("UpgradeEngine", "FeedParrot", "AttackNPC", ...) when the player taps it.
    static Command<std::string> OnReminder;

    // Set by the scene.
    Ref<ShipRoomsView> _ship;
    Ref<InteractiveCabinTriggers> _conditions;
    std::vector<CrewPhraseAsset> _triggersData;
    std::function<ShipNpc&(Node& points, int member)> _createNpc;
    std::function<SpritePtr(const std::string&)> _icon;

    /// The members speaking now, by cabin.
    [[nodiscard]] const std::map<int, CrewLine>& Selected() const { return _selected; }

protected:
    void OnStart() override;

private:
    void EnsureCrew();
    void HideAll();
    void InitTriggers();
    void Place(int cabin, const CrewLine& line);
    [[nodiscard]] CrewSituation Situation() const;
    void Tap(const CrewLine& line);

    std::map<int, Ref<ShipNpc>> _npcs;  // by cabin
    Ref<ShipNpc> _pantelis;
    std::map<int, CrewLine> _selected;
    std::set<std::string> _reminded;
    int _starsSession = 0;
    int _gradeSession = 0;
};

}  // namespace sr
