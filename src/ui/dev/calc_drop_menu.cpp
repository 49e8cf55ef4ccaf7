/*
 * Fills two labels with drop and event calculations in development builds. A bet change, a tap on
 * the slot button or a ship upgrade requests both again, and each reply is broken into lines for
 * its label.
 */
#include "ui/dev/calc_drop_menu.h"

#include <utility>

#include "base/json.h"
#include "config/build/build_config_loader.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "session/game_manager.h"
#include "ship/ship_manager.h"
#include "slot/bet_controller.h"
#include "slot/button_controller.h"

namespace sr {

void CalcDropMenu::OnCreate() {
    // Other builds remove the whole node and return before the close button is wired.
    if (!Util::DevelopmentBuild()) {
        GetNode().Destroy();
        return;
    }
    if (_closeButton) _closeButton->AddListener(*this, [this] { GetNode().SetActive(false); });
}

void CalcDropMenu::OnStart() {
    // The slot page's controllers exist once every creation hook has run.
    if (BetController::Instance) BetController::Instance->OnBetChanged.Subscribe(*this, [this] { InvokeCalcDrop(); });
    // A missing controller only costs its own trigger; the ship events and the first request below
    // still work.
    if (ButtonController::Instance) ButtonController::Instance->OnTapped.Subscribe(*this, [this] { InvokeCalcDrop(); });
    ShipManager::OnUpgradePiece.Subscribe(*this, [this](const auto&) { InvokeCalcDrop(); });
    ShipManager::OnUpgradeWall.Subscribe(*this, [this](int) { InvokeCalcDrop(); });
    InvokeCalcDrop();
}

void CalcDropMenu::Show() {
    InvokeCalcDrop();
}

// Works character by character, without parsing: {"a":1,"b":[2,3]} becomes the lines "a":1 then
// "b":[2 then 3]. Commas inside arrays or strings break lines too.
std::string CalcDropMenu::AsLines(const std::string& json) {
    std::string out;
    for (char c : json) {
        if (c == ',') {
            out += '\n';
        } else if (c != '{' && c != '}') {
            out += c;
        }
    }
    return out;
}

void CalcDropMenu::InvokeCalcDrop() {
    for (const auto& [type, label] : {std::pair{"calcDrops", _calcDrop}, std::pair{"calcEvents", _calcEvents}}) {
        if (!label) continue;
        // The handler keeps its own `Ref` and tests it again, since the label may be gone when the
        // reply arrives.
        Ref<Label> target = label;
        GameManager::Calc(type).Subscribe(*this, [target](const Json& json) {
            if (target) target->SetText(AsLines(json.dump()));
        });
    }
}

}  // namespace sr
