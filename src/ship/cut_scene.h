#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace sr {

/// One portrait of a cut-scene phrase: the picture (a name ending in "_small" marks a listener, drawn from the
/// same picture without that ending) and the text key of the character's name.
struct CutScenePortrait {
    std::string imageId;
    std::string nameKey;

    [[nodiscard]] bool Listens() const { return imageId.find("_small") != std::string::npos; }
    /// The picture's name without "_small".
    [[nodiscard]] std::string SpriteName() const;
};

/// One line of a dialogue: two or three portraits in screen order and the text key of what is said.
struct CutScenePhrase {
    std::vector<CutScenePortrait> npcs;
    std::string textKey;
};

/// A scripted dialogue on the home ship. A cabin scene plays when its cabin becomes the current room; an item
/// scene (item 1..5) plays when that piece's grade of its cabin is claimed. The camera goes to `camera`.
struct CutScene {
    int cabin = 0;
    int item = 0;  // 0 for a cabin scene
    float camera = 0;
    std::vector<CutScenePhrase> phrases;
};

/// How the overlay lays out one phrase: which of its three portrait slots show what, which one speaks (enlarged,
/// the others darkened), and which name tag names whom.
struct PhraseLayout {
    std::string first, second, third;  // sprite names; `second` empty and hidden with two portraits
    bool secondShown = false;
    int speaker = 0;       // 0, 1 or 2: the slot that speaks
    bool firstTag = true;  // the left name tag and arrow, else the right ones
    std::string nameKey;   // the name on the shown tag
};

[[nodiscard]] PhraseLayout LayoutPhrase(const CutScenePhrase& phrase);

/// Walks through a list of cut-scenes phrase by phrase. `Next` gives the next phrase to show, moving on to the
/// following scene after the last phrase of one, and nothing once every scene has played. `Restart` goes back to
/// the first phrase of the scene under way, for a replay after a lost connection.
class CutScenePlayer {
public:
    void Start(std::vector<const CutScene*> scenes);
    [[nodiscard]] const CutScenePhrase* Next();
    void Restart() { _phrase = 0; }
    void Stop() { _scenes.clear(); }
    /// The scene under way, or the one about to start; none when all have played.
    [[nodiscard]] const CutScene* Current() const;
    /// True when `Next` has just moved to another scene (the camera goes there).
    [[nodiscard]] bool SceneChanged() const { return _sceneChanged; }

private:
    std::vector<const CutScene*> _scenes;
    std::size_t _scene = 0;
    std::size_t _phrase = 0;
    bool _sceneChanged = false;
};

/// The scenes of a script that belong to `cabin`: its cabin scenes, or with `item` 1..5 its scenes of that item.
[[nodiscard]] std::vector<const CutScene*> ScenesFor(const std::vector<CutScene>& script, int cabin, int item = 0);

}  // namespace sr
