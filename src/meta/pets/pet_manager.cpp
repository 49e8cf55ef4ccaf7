/*
 * Mirrors the server's pet state and sends the player's pet requests. A pets message is parsed and
 * passed to Handle, which updates the pets and the static values, runs the timers and only then
 * tells the listeners. The requests change nothing locally; their effect shows when the server
 * reports a new state. Between messages UpdateTimers runs every few frames and clears the times
 * that have passed.
 */
#include "meta/pets/pet_manager.h"

#include <algorithm>

#include "base/clock.h"
#include "base/log.h"
#include "config/game_model.h"
#include "config/records/m_pet.h"
#include "config/records/m_project.h"
#include "meta/pets/pet.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_util.h"
#include "session/analyst.h"

namespace sr {

constexpr int kTimerFrames = 10;

using Messages = Velmora::Protocol::Messages;

Reactive<PetManager::TimeLeft> PetManager::Duration{std::nullopt};
Reactive<bool> PetManager::CanFreeActivate{false};
Command<> PetManager::OnUpdate;
Command<std::string> PetManager::LevelUp;
Pet* PetManager::Current = nullptr;
int PetManager::CurrentExp = 0;
bool PetManager::CanUpgrade = false;
bool PetManager::CanActivate = false;
std::vector<std::unique_ptr<Pet>> PetManager::Items;
std::optional<std::int64_t> PetManager::DurationTime;
std::optional<std::int64_t> PetManager::FreeTime;
Reactive<PetManager::ControlPtr> PetManager::_data;

namespace {

// A request's body is the bare characters of the id, with no message around them.
Corvex::Bytes Text(const std::string& id) {
    return Corvex::Bytes(id.begin(), id.end());
}

void LogActivation(const std::string& id, const char* type) {
    Analyst::LogEvent("pet_activation", Json{{"pet", id}, {"type", type}});
}

}  // namespace

const Reactive<PetManager::ControlPtr>& PetManager::RxData() {
    return _data;
}

// The server sends spans, not points in time: 5000 means five seconds after this call. Convert a
// value once, on arrival, since converting it again later would move the end. Zero means no time
// is running and gives none.
std::optional<std::int64_t> PetManager::FromNow(std::int64_t milliseconds) {
    if (milliseconds == 0) return std::nullopt;
    return Clock::UtcNow() + std::chrono::duration_cast<Ticks>(std::chrono::milliseconds(milliseconds)).count();
}

// --- The component -------------------------------------------------------------------------------------------

void PetManager::Init() {
    GameModel::Check(*this, [] { InitPets(); });
    EveryFrames(kTimerFrames, [] { UpdateTimers(); });
}

void PetManager::OnHandleMessage(int messageId, const Corvex::Bytes& data) {
    if (messageId != Messages::Pets) return;
    std::shared_ptr<Protocol::PetControl> state;
    try {
        // A parse failure throws before Handle is reached, so a malformed message leaves the pets
        // as they were.
        state = Protocol::PetControl::ParseShared(
            std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    } catch (const std::exception& e) {
        Log::Error("Pet state is malformed and is dropped: {}", e.what());
        return;
    }
    Handle(*state);
}

// The pets in Items stay, so pointers to them remain valid and InitPets does not build them again.
void PetManager::OnDisconnect() {
    Current = nullptr;
    _data.Clear();
    CanActivate = false;
    CanFreeActivate.Set(false);
    CanUpgrade = false;
    DurationTime.reset();
    FreeTime.reset();
}

// --- Requests ------------------------------------------------------------------------------------------------

void PetManager::Select(const std::string& id) {
    Send(Messages::PetSelect, Text(id));
}

void PetManager::Activate(const std::string& id) {
    // Logged when the request is made, before the server has answered. The type tells this way of
    // activating from the free one.
    LogActivation(id, "food");
    Send(Messages::PetActive, Text(id));
}

void PetManager::ActivateFree(const std::string& id) {
    LogActivation(id, "ads");
    Send(Messages::PetActiveFree, Text(id));
}

void PetManager::Upgrade(const std::string& id) {
    Send(Messages::PetUpgrade, Text(id));
}

// --- Rules ---------------------------------------------------------------------------------------------------

Pet* PetManager::Get(const std::string& id) {
    const auto it = std::find_if(Items.begin(), Items.end(), [&](const auto& pet) { return pet->Id() == id; });
    return it != Items.end() ? it->get() : nullptr;
}

void PetManager::InitPets() {
    // Handle calls this as well as the configuration check, so whichever comes first with a
    // project builds the pets and later calls do nothing.
    if (!Items.empty() || !GameModel::Project) return;
    for (const auto& model : GameModel::Project->Pets) {
        // Pets of the hidden cabin get no entry, so Get returns null for them and Handle passes
        // over their state.
        if (model->Cabin != HiddenCabin) Items.push_back(std::make_unique<Pet>(*model));
    }
}

bool PetManager::CheckPetsUpgrade(std::int64_t poolXp) {
    return std::any_of(Items.begin(), Items.end(), [&](const auto& pet) {
        // Compares the shared pool, not the pet's own Xp: a pool of 120 is enough for a next level
        // at 100, a pool of 80 is not. Pets not owned or at the top level do not count.
        return pet->IsBought && pet->NextLevel && poolXp >= pet->NextLevel->Exp;
    });
}

void PetManager::Handle(const Protocol::PetControl& state) {
    InitPets();
    for (const auto& item : state.Items()) {
        if (Pet* pet = Get(item.Id())) pet->Set(item);
    }
    // Null when no pet is selected, and also when the selected id is not among Items.
    Current = state.Current().empty() ? nullptr : Get(state.Current());
    CanActivate = state.Food() > 0;
    // Needs the loop above to have run, since it reads the IsBought and NextLevel values just set.
    CanUpgrade = CheckPetsUpgrade(state.Xp());
    CurrentExp = state.Xp();
    FreeTime = FromNow(state.FreeActivateTime());
    DurationTime = FromNow(state.ExpireAt());
    // Run at once instead of at the next timer round, so that Duration and CanFreeActivate already
    // match this state when listeners hear of it.
    UpdateTimers();
    // The caller keeps its own object, so listeners get a copy that can outlive the message.
    _data.Set(std::make_shared<Protocol::PetControl>(state));
    OnUpdate.Execute();
    Analyst::Set("PetFood", state.Food());
    Analyst::Set("PetXp", state.Xp());
    Analyst::Set("PetCurrent", state.Current());
}

void PetManager::UpdateTimers() {
    const std::int64_t now = Clock::UtcNow();
    // The time is cleared once it lies in the past, and the next line turns its absence into
    // permission for a free activation.
    if (FreeTime && *FreeTime < now) FreeTime.reset();
    CanFreeActivate.Set(!FreeTime.has_value());
    Duration.Set(SailraceUtil::Current(DurationTime));
    for (auto& pet : Items) {
        // Each pet has an end time of its own, apart from the manager's DurationTime; clearing it
        // marks the pet as no longer active.
        if (pet->DurationTime && *pet->DurationTime < now) pet->DurationTime.reset();
    }
}

}  // namespace sr
