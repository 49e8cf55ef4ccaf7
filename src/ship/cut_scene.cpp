/*
 * Picks the dialogues to play and works out how each phrase looks. ScenesFor returns pointers into
 * the script, so the script must stay in place while CutScenePlayer walks them. Next hands out one
 * phrase at a time, and LayoutPhrase turns such a phrase into portraits, speaker and name tag.
 */
#include "ship/cut_scene.h"

namespace sr {

namespace {

constexpr std::string_view kListener = "_small";

}  // namespace

std::string CutScenePortrait::SpriteName() const {
    std::string name = imageId;
    if (const auto at = name.find(kListener); at != std::string::npos) name.erase(at, kListener.size());
    return name;
}

PhraseLayout LayoutPhrase(const CutScenePhrase& phrase) {
    PhraseLayout layout;
    const auto& npcs = phrase.npcs;
    if (npcs.empty()) return layout;
    layout.first = npcs[0].SpriteName();
    const bool three = npcs.size() >= 3;
    if (three) {
        layout.secondShown = true;
        layout.second = npcs[1].SpriteName();
        layout.third = npcs[2].SpriteName();
    } else if (npcs.size() == 2) {
        layout.third = npcs[1].SpriteName();
    }
    // The first portrait without the listener mark speaks. Two portraits fill slots 0 and 2, so
    // slot 1 is tested only with three; slot 2 is also the answer when everybody listens.
    if (!npcs[0].Listens()) {
        layout.speaker = 0;
    } else if (three && !npcs[1].Listens()) {
        layout.speaker = 1;
    } else {
        layout.speaker = 2;
    }
    layout.firstTag = !npcs[0].Listens();
    // The tag names the first portrait that speaks; a phrase of listeners only names nobody.
    for (const auto& npc : npcs) {
        if (npc.Listens()) continue;
        layout.nameKey = npc.nameKey;
        break;
    }
    return layout;
}

void CutScenePlayer::Start(std::vector<const CutScene*> scenes) {
    _scenes = std::move(scenes);
    _scene = 0;
    _phrase = 0;
    _sceneChanged = false;
}

const CutScene* CutScenePlayer::Current() const {
    return _scene < _scenes.size() ? _scenes[_scene] : nullptr;
}

const CutScenePhrase* CutScenePlayer::Next() {
    _sceneChanged = false;
    // A scene without phrases is passed over, so the walk always ends.
    while (_scene < _scenes.size()) {
        const CutScene& scene = *_scenes[_scene];
        if (_phrase < scene.phrases.size()) {
            // The opening phrase of the first scene is no change. After Restart in a later scene
            // the flag is raised again, because _phrase is back at 0.
            _sceneChanged = _phrase == 0 && _scene > 0;
            return &scene.phrases[_phrase++];
        }
        ++_scene;
        _phrase = 0;
    }
    return nullptr;
}

std::vector<const CutScene*> ScenesFor(const std::vector<CutScene>& script, int cabin, int item) {
    std::vector<const CutScene*> result;
    for (const auto& scene : script) {
        if (scene.cabin == cabin && scene.item == item) result.push_back(&scene);
    }
    return result;
}

}  // namespace sr
