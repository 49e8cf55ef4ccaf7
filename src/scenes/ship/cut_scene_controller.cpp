/*
 * Runs a dialogue from request to end. StartCabinCutScene and StartItemCutScene pick the scenes
 * for the current room and hand them to Begin, which loads the player; StartDialog then takes over
 * the screen and asks NextPhrase for the first phrase. Each further NextPhrase draws one phrase
 * through ShowPhrase until the player runs out, and EndDialog gives the screen back. NextPhrase,
 * Skip and HandleDisconnect act only while _playing is true, so it is set before the first phrase.
 */
#include "scenes/ship/cut_scene_controller.h"

#include "base/log.h"
#include "config/m_util.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "net/client.h"
#include "protocol/sailrace.pb.h"
#include "scenes/ship/ship_rooms_view.h"
#include "ship/ship_manager.h"

namespace sr {

namespace {

constexpr float kSpeakerScale = 1.2f;
constexpr Color kListenerTint = Color::Hex(0x6a7390);
constexpr Color kSpeakerTint = Color::Hex(0xffffff);
constexpr const char* kMain = "Main";
constexpr const char* kHomeship = "Homeship";

}  // namespace

CutSceneController* CutSceneController::Instance = nullptr;
Reactive<bool> CutSceneController::InCutScene{false};

void CutSceneController::OnCreate() {
    if (Instance && Instance != this) {
        Destroy();
        return;
    }
    Instance = this;
    Corvex::Client::RxOnDisconnect.Subscribe(*this, [this] { HandleDisconnect(); });
}

void CutSceneController::OnDestroy() {
    // A duplicate turned away in OnCreate must not clear the pointer and the flag of the
    // controller still in use.
    if (Instance != this) return;
    Instance = nullptr;
    InCutScene.Set(false);
}

void CutSceneController::StartCabinCutScene() {
    // Without ship data the room counts as 0, so the lookup still runs instead of following a null
    // pointer.
    const int room = ShipManager::Data ? ShipManager::Data->currentroom() : 0;
    Begin(ScenesFor(_script, room));
}

void CutSceneController::StartItemCutScene(int piece) {
    const int room = ShipManager::Data ? ShipManager::Data->currentroom() : 0;
    Begin(ScenesFor(_script, room, piece));
}

// The list holds bare pointers, so the scenes behind them have to stay in place for as long as the
// run lasts.
void CutSceneController::Begin(std::vector<const CutScene*> scenes) {
    _player.Start(std::move(scenes));
    StartDialog();
}

void CutSceneController::StartDialog() {
    const CutScene* scene = _player.Current();
    // With nothing to play, EndDialog still runs, so a new request with no scenes also closes a
    // dialogue that was under way.
    if (!scene) {
        EndDialog();
        return;
    }
    InCutScene.Set(true);
    _playing = true;
    // The camera belongs to the dialogue until it ends.
    ShipRoomsView::EnableSwipe = false;
    ShowUi(false);
    if (_overlay) _overlay->Show();
    if (_moveCamera) _moveCamera(scene->cabin);
    NextPhrase();
}

void CutSceneController::NextPhrase() {
    // A tap while the overlay slides away, or after the end, has nothing left to show.
    if (!_playing) return;
    const CutScenePhrase* phrase = _player.Next();
    if (!phrase) {
        EndDialog();
        return;
    }
    // Read after Next, so Current is already the scene the new phrase belongs to.
    if (_player.SceneChanged() && _moveCamera) _moveCamera(_player.Current()->cabin);
    ShowPhrase(*phrase);
}

void CutSceneController::Skip() {
    if (!_playing) return;
    _player.Stop();
    EndDialog();
}

void CutSceneController::ShowPhrase(const CutScenePhrase& phrase) {
    const PhraseLayout layout = LayoutPhrase(phrase);
    const std::array<const std::string*, 3> names = {&layout.first, &layout.second, &layout.third};
    for (std::size_t i = 0; i < _npcs.size(); ++i) {
        if (!_npcs[i]) continue;
        Image& image = *_npcs[i];
        const bool shown = i != 1 || layout.secondShown;
        SpritePtr sprite = shown && _portrait && !names[i]->empty() ? _portrait(*names[i]) : nullptr;
        if (shown && !names[i]->empty() && !sprite) Log::Warn("A cut-scene portrait has no picture: {}", *names[i]);
        // A portrait without a picture drops out; the phrase still plays.
        image.GetNode().SetActive(sprite != nullptr);
        if (Node* shadow = _shadows[i].TryGet()) shadow->SetActive(sprite != nullptr);
        image.SetSprite(sprite);
        const bool speaks = int(i) == layout.speaker;
        // The sign of x keeps a portrait that faces the other way.
        const float facing = image.GetNode().Scale().x < 0 ? -1.0f : 1.0f;
        const float scale = speaks ? kSpeakerScale : 1.0f;
        // Set outright, not multiplied, so sizes do not pile up: a mirrored portrait goes to -1.2
        // while it speaks and back to -1 when it listens.
        image.GetNode().SetScale({facing * scale, scale});
        image.color = speaks ? kSpeakerTint : kListenerTint;
    }
    if (_firstNameTag) _firstNameTag->SetActive(layout.firstTag);
    if (_firstBubbleArrow) _firstBubbleArrow->SetActive(layout.firstTag);
    if (_secondNameTag) _secondNameTag->SetActive(!layout.firstTag);
    if (_secondBubbleArrow) _secondBubbleArrow->SetActive(!layout.firstTag);
    const std::string name = layout.nameKey.empty() ? std::string() : MUtil::Tr(layout.nameKey);
    // Only the tag on show gets the name; the hidden one keeps its old text until a phrase turns
    // it on and writes it again.
    if (Label* tag = layout.firstTag ? _firstNameTagText.TryGet() : _secondNameTagText.TryGet()) tag->SetText(name);
    if (_bubbleText) _bubbleText->SetText(MUtil::Tr(phrase.textKey));
}

void CutSceneController::EndDialog() {
    _playing = false;
    if (_overlay) _overlay->Hide();
    ShowUi(true);
    ShipRoomsView::EnableSwipe = true;
    InCutScene.Set(false);
}

void CutSceneController::ShowUi(bool on) {
    auto& elements = UIElements::Current();
    for (auto [name, category] : {std::pair{"Header", kMain}, {"Bottom", kMain}, {"Upgrades", kHomeship}}) {
        if (on) {
            elements.Show(name, category);
        } else {
            elements.Hide(name, category);
        }
    }
    if (_bottomBar) _bottomBar->SetActive(on);
    if (!on) {
        _hiddenControls.Hide(_pageControls);
        return;
    }
    _hiddenControls.Restore();
}

void CutSceneController::HandleDisconnect() {
    if (!_playing) return;
    // The dialogue goes on after the reconnect, from the first phrase of the scene under way.
    _player.Restart();
    // _playing stays true and the screen stays taken over, so only the camera and the phrase need
    // setting again.
    if (const CutScene* scene = _player.Current(); scene && _moveCamera) _moveCamera(scene->cabin);
    NextPhrase();
}

}  // namespace sr
