/*
 * Turns the buttons and text fields of the developer window into server commands. `Cheats` pairs
 * each button name with an action that takes the menu it acts on, and the actions go out through
 * `Send`, some after checking that the needed game data exists. Amounts come from the current bet,
 * a constant, or a field kept by the `Set...` methods, so a field must be filled before the button
 * that reads it is pressed, or its starting zero is sent. The rest writes the profile text,
 * toggles two panels, logs in again, and downloads the volume sheets one after another.
 */
#include "ui/dev/developer_menu.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "base/format.h"
#include "base/log.h"
#include "config/build/build_config_loader.h"
#include "config/message_system.h"
#include "config/tabulon/sheet_download.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "net/client.h"
#include "platform/preferences.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "session/game_manager.h"
#include "session/login_manager.h"
#include "session/profile_service.h"
#include "slot/bet_manager.h"
#include "ui/dev/calc_drop_menu.h"
#include "ui/sound/sound_database.h"

namespace sr {

namespace {

constexpr const char* kVolumeSheet = "SoundVolume";

constexpr int kBoost = 0;
constexpr int kWind = 4;
// The position is the event type number, which `kBoost` (0) and `kWind` (4) rely on. The names
// also become part of command ids, so reordering or respelling an entry changes what is sent.
constexpr std::array<const char*, 12> kEventNames{"Boost",    "Crash",   "Repair",    "Storm",     "Wind", "Hole",
                                                  "Treasure", "Pirates", "Privateer", "Smuggling", "Fire", "Offer"};

int Bet() {
    return BetManager::Instance().BetMultiplier();
}

// A type outside 0 to 11 falls back to its digits instead of reading past the array: 4 gives
// "Wind", 12 gives "12".
std::string EventName(int type) {
    const bool named = type >= 0 && type < static_cast<int>(kEventNames.size());
    return named ? kEventNames[static_cast<std::size_t>(type)] : std::to_string(type);
}

// Accepts the text only if all of it is one number that fits 32 bits. "250" gives 250, while "",
// "250x" and "3000000000" give the fallback.
std::int32_t ParseInt32(const std::string& text, std::int32_t fallback) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : fallback;
}

}  // namespace

// Value and target are always written, so a cheat that needs neither sends zeros.
void DeveloperMenu::Send(const std::string& id, std::int32_t value, std::int64_t target) {
    Velmora::Protocol::Command command;
    command.set_id(id);
    command.set_value(value);
    command.set_target(target);
    Corvex::Client::Send(Velmora::Protocol::Messages::Cheat, command);
}

const std::vector<DeveloperMenu::Cheat>& DeveloperMenu::Cheats() {
    using M = DeveloperMenu;
    // Built on the first call and shared by all menus, which is why an action receives its menu as
    // a parameter instead of capturing one. The bet and the custom fields are read when the action
    // runs, not when the list is built.
    static const std::vector<Cheat> cheats{
        {"Attack", [](M&) { Send("attack", Bet()); }},
        {"Fuel", [](M&) { Send("fuel", Bet()); }},
        {"Shield", [](M&) { Send("shield", Bet()); }},
        {"Energy", [](M&) { Send("spins", Bet()); }},
        {"Events", [](M&) { Send("event", Bet()); }},
        {"Robbery", [](M&) { Send("robbery", Bet()); }},
        {"TourCoin", [](M&) { Send("tourCoin", Bet()); }},
        {"Add10Spins", [](M&) { Send("addSpins", 10); }},
        {"RemoveEnergy", [](M& m) { m.RemoveEnergy(); }},
        {"AddCustomEnergy", [](M& m) { Send("addSpins", m._customEnergy); }},
        {"AddMoney", [](M& m) { Send("addMoney", m.oneHundred); }},
        {"AddMoneyM", [](M& m) { Send("addMoney", m.tenMillions); }},
        {"RemoveMoneyM", [](M& m) { m.RemoveMoneyM(); }},
        {"AddCustomMoney", [](M& m) { Send("addMoney", m._customMoney); }},
        {"NextTarget", [](M&) { Send("nextTarget"); }},
        {"ChangeDropResult", [](M&) { Send("changeDropResult", 1); }},
        {"CleanProfile", [](M&) { Send("cleanProfile", 1); }},
        {"ResetRoomUpgrade", [](M& m) { Send("resetRoomUpgrade", 0, static_cast<std::int32_t>(m._idUser)); }},
        {"UnblockRoom", [](M& m) { Send("unblockRoom", static_cast<std::int32_t>(m._idUser)); }},
        {"UpgradeRoomTest", [](M&) { Send("testUpgradeRoom"); }},
        {"FakeAttack", [](M& m) { m.FakeAttack("fakeAttack"); }},
        {"FakeAttackEngine", [](M& m) { m.FakeAttack("fakeAttackEngine"); }},
        {"ActivateEventWind", [](M& m) { m.ActivateEvent(kWind); }},
        {"ActivateEventBoost", [](M& m) { m.ActivateEvent(kBoost); }},
        {"OpenEvent", [](M& m) { m.OpenEvent(); }},
        {"GradeQuest", [](M&) { Send("testGradeQuests"); }},
        {"AddPetParrot", [](M&) { Send("addPetparrot"); }},
        {"AddPetRaccoon", [](M&) { Send("addPetraccoon"); }},
        {"AddPetDoggy", [](M&) { Send("addPetdoggy"); }},
        {"AddPetsFood", [](M&) { Send("addFood", 10); }},
        {"AddPetsXP", [](M&) { Send("addXp", 1000); }},
        {"AddPetsBIGXP", [](M&) { Send("addXp", 10000); }},
        {"ResetPets", [](M&) { Send("resetPets"); }},
        {"ResetTour", [](M&) { Send("resetTour"); }},
        {"CompleteQuests", [](M&) { Send("completeQuests"); }},
        {"ActivateRewardMania", [](M&) { Send("activateRewardMania"); }},
        {"ActivateWheel", [](M&) { Send("testBonusWheel"); }},
        {"ResetTutorial", [](M& m) { m.ResetTutorial(); }},
    };
    return cheats;
}

void DeveloperMenu::OnCreate() {
    // Returning right after `Destroy` keeps a release build from adding listeners or subscribing
    // to the profile.
    if (!Util::DevelopmentBuild()) {
        GetNode().Destroy();
        return;
    }
    if (_openCalcDropButton) _openCalcDropButton->AddListener(*this, [this] { ToggleCalcDrop(); });
    if (_openDeveloperMenuButton) _openDeveloperMenuButton->AddListener(*this, [this] { ToggleWindow(); });
    // Cleared before subscribing, so that a profile delivered during `Subscribe` would not be
    // wiped again.
    if (_profileDataText) _profileDataText->SetText("");
    ProfileService::Current.Subscribe(*this, [this](const ProfileService::ProfilePtr& profile) {
        // A null profile leaves the last text standing.
        if (!profile || !_profileDataText) return;
        _profileDataText->SetText(Format("ID: {0} \nSocialID: {1}\nName: {2}\nAvatar link: {3}", profile->id(),
                                         profile->socialid(), profile->name(), profile->avatar()));
    });
}

// The whole text must be consumed, so "42" is taken but "42 " and "+42" are not; a number too
// large for 64 bits is refused as well. The optional keeps a typed 0 distinct from bad input.
std::optional<std::int64_t> DeveloperMenu::ParseId(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Clamping comes before negating and narrowing. 3000000000 coins become 2147483647 and are sent as
// -2147483647, so one command does not cover a larger balance; a balance of -50 becomes 0.
std::int32_t DeveloperMenu::RemovalOf(std::int64_t coins) {
    const std::int64_t clamped = std::clamp<std::int64_t>(coins, 0, std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(-clamped);
}

void DeveloperMenu::SetCustomMoney(const std::string& text) {
    // The current amount is passed as the fallback, so unreadable input keeps the previous one.
    _customMoney = ParseInt32(text, _customMoney);
}
void DeveloperMenu::SetCustomEnergy(const std::string& text) {
    _customEnergy = ParseInt32(text, _customEnergy);
}
void DeveloperMenu::SetUserID(const std::string& text) {
    if (const auto id = ParseId(text)) _idUser = *id;
}
void DeveloperMenu::OnEventDropdownChange(int index) {
    _openEvent = index;
}

// Sends the whole balance back as a negative "addMoney", and nothing at all before the game data
// has arrived.
void DeveloperMenu::RemoveMoneyM() {
    if (!GameManager::Data) return;
    Send("addMoney", RemovalOf(GameManager::Data->money()));
}

void DeveloperMenu::RemoveEnergy() {
    if (!GameManager::Data) return;
    // Removal uses the adding command with a negated amount: an energy of 30 sends -30.
    Send("addSpins", -GameManager::Data->energy());
}

void DeveloperMenu::FakeAttack(const std::string& id) {
    const auto& target = GameManager::Target.Get();
    // The id sent comes from the target's profile, so without a target or its profile there is
    // nobody to name and no command goes out.
    if (!target || !target->has_profile()) return;
    Send(id, 0, target->profile().id());
}

void DeveloperMenu::OpenEvent() {
    // The event is part of the command id, not its value: index 6 sends "openEventTreasure". The
    // index is whatever the dropdown last reported, 0 until then.
    Send("openEvent" + EventName(_openEvent));
}

void DeveloperMenu::ActivateEvent(int eventType) {
    Send("activateEvent" + EventName(eventType));
}

void DeveloperMenu::ResetTutorial() {
    Send("resetTutorial");
    Send("changeLeague");
    // No key is passed: the clearing covers the device preferences as a whole, not just tutorial
    // entries.
    Preferences::Device().ClearAll();
}

void DeveloperMenu::Revenge() {
    GameManager::Revenge(_idUser);
}

void DeveloperMenu::Disconnect() {
    // The login restarts from the callback handed to the message, and the manager is looked up
    // only when that callback runs, since it may be gone by then.
    MessageSystem::Send(LoginManager::ClientDisconnected, {}, [] {
        if (LoginManager::Instance) LoginManager::Instance->Relogin();
    });
}

// Picks the volume sheets out of the configured documents and starts the chain at index 0; other
// documents are not downloaded.
void DeveloperMenu::UpdateTabulon() {
    std::vector<Tabulon::DocTemplate> sheets;
    for (const auto& doc : Tabulon::Settings::Instance().docs) {
        if (doc.name == kVolumeSheet) sheets.push_back(doc);
    }
    DownloadSheets(std::move(sheets), 0);
}

// Handles one sheet per call and continues from the completion callback, so downloads never
// overlap. With two sheets, `next` runs 0, 1, 2, and 2 equals the size and ends the chain. A
// failed sheet ends it early, leaving the later ones untried.
void DeveloperMenu::DownloadSheets(std::vector<Tabulon::DocTemplate> sheets, std::size_t next) {
    if (next == sheets.size()) {
        // Each downloaded sheet has had its volumes read as it was judged; without one they are read from the cache.
        if (sheets.empty() && !SoundVolumeManager::Instance().SetFromConfig()) return;
        Log::Info("Sound volumes read again");
        return;
    }
    // Must be a copy: the vector it comes from is moved into the callback below, while the
    // document is still needed for the call.
    const Tabulon::DocTemplate doc = sheets[next];
    Log::Info("Downloading the sheet {}", doc.name);
    // The download may outlive this menu. The callback tests this flag before it touches `this`.
    std::weak_ptr<const bool> alive = AliveFlag();
    // The volumes are read from the new sheet before it is kept: a sheet they cannot be read from is put back, so
    // that neither this run nor the next one plays by it.
    Tabulon::SheetDownload::RetivePublicSheetData(
        doc, true,
        [this, alive, sheets = std::move(sheets), next, name = doc.name](bool taken) mutable {
            if (alive.expired()) return;
            if (!taken) {
                Log::Warn("The sheet {} could not be downloaded or read; the sound volumes stay as they were", name);
                return;
            }
            Log::Info("Downloaded the sheet {}", name);
            DownloadSheets(std::move(sheets), next + 1);
        },
        [] { return SoundVolumeManager::Instance().SetFromConfig(); });
}

void DeveloperMenu::RestorePurchases() {
    // Restoring is a facility of some phone stores only; the desktop store keeps no transactions, so nothing is
    // restored and nothing may be reported as restored.
    Log::Info("This store offers no purchase restore");
}

void DeveloperMenu::ToggleCalcDrop() {
    if (!_calcDropMenu) return;
    Node& panel = _calcDropMenu->GetNode();
    const bool show = !panel.ActiveSelf();
    // Refreshed only on the way to being shown; hiding asks the server for nothing.
    if (show) _calcDropMenu->Show();
    panel.SetActive(show);
}

// Goes by the visibility of the window's `UIElement`, unlike the drop panel, which goes by the
// active state of its node. Without a window or that element it does nothing.
void DeveloperMenu::ToggleWindow() {
    auto* element = _window ? _window->Get<UIElement>() : nullptr;
    if (!element) return;
    if (element->Visible()) {
        element->Hide();
    } else {
        element->Show();
    }
}

}  // namespace sr
