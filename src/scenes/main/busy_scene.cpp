/*
 * Assembles the busy overlay under the canvas: a shade, a spinner and a waiting text, shown and
 * hidden together by one UIElement. The element's own events drive the spinner, which turns from
 * the start of the fade-in until the fade-out has ended.
 */
#include "config/m_util.h"
#include "engine/scene/drawable.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "scenes/hud/hud_art.h"
#include "scenes/kit/kit.h"
#include "scenes/main/live_text.h"
#include "scenes/main/main_parts.h"
#include "ui/busy_ui.h"
#include "ui/sound/settings_audio_source.h"

namespace sr::scenes {

using kit::Place;

namespace {
constexpr Seconds kFade{0.2};
// Twelve steps of 30 degrees make a full turn, so one turn takes 12 * 0.08 = 0.96 seconds.
constexpr float kStep = 30;
constexpr Seconds kStepTime{0.08};
}  // namespace

void BuildBusy(Node& canvas) {
    // Built with the first screen: the interface's sounds play from there on.
    kit::Box(canvas, "UISounds", Place::Fill()).Add<UISoundPlayer>();
    Node& busy = kit::Box(canvas, "Busy", Place::Fill());
    // Higher than the navigation bar's 10 and the developer window's 30.
    busy.Add<Canvas>().sortingOrder = 40;
    busy.Add<BusyUI>();
    // The shade takes every tap while the overlay is up.
    kit::Fill(busy, "Shade", kit::colors::kShade, Place::Fill(-400));
    Node& spinner = HudPicture(busy, "Spinner", "spinner", Place::Center({0, 60}, {220, 220})).GetNode();
    auto& rotation = spinner.Add<UIBusyRotation>();
    rotation._degressRotate = kStep;
    rotation._timeBetweenRotate = kStepTime;
    Label& text = kit::Title(busy, "Text", Place::Center({0, -120}, {800, 90}), MUtil::Tr("Busy.Wait"), 52);
    Live(text, "Busy.Wait");

    auto& element = busy.Add<UIElement>();
    element.name = "Busy";
    element.category = "LoginManager";
    element.disableWhenHidden = true;
    element.inAnimations = {{UIAnimation::Kind::Fade, {}, -1, kFade, Seconds{0}, Ease::OutQuad}};
    element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, kFade, Seconds{0}, Ease::InQuad}};
    UIBusyRotation* spin = &rotation;
    element.onInStart.Subscribe(element, [spin] { spin->Enable(); });
    // Waiting for the end of the fade-out keeps the spinner turning while it can still be seen.
    element.onOutFinish.Subscribe(element, [spin] { spin->Disable(); });
}

}  // namespace sr::scenes
