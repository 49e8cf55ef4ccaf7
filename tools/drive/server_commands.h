#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace sr::drive {

/// The other side of the game as a journey arranges it: the server's next spin, the player's coins and energy,
/// time passing for the server, and a connection that drops or stalls. Each setter returns false when it cannot
/// apply (no such spin row, no player yet).
class ServerSide {
public:
    virtual ~ServerSide() = default;
    virtual bool SetNextSpin(int index) = 0;
    virtual bool SetCoins(std::int64_t coins) = 0;
    virtual bool SetEnergy(int energy) = 0;
    virtual bool Raid(bool robbery) = 0;
    /// Ends the player's race at once with the player in `place`.
    virtual bool FinishRace(int place) = 0;
    virtual void PassTime(std::chrono::seconds time) = 0;
    virtual void Drop() = 0;
    virtual void Stall(std::chrono::milliseconds time) = 0;
    /// Stops the server (its ports close, its state stays in the data folder), or starts it again on the same ports.
    /// `Up` with a new key makes every token signed before it invalid. Each returns false when already so.
    virtual bool Down() = 0;
    virtual bool Up(bool newKey) = 0;
    /// Sets the value at `pointer` (a JSON pointer) in one file of the served content, for the server's next start.
    /// Throws with the reason when the file or the place does not exist.
    virtual void EditContent(const std::string& file, const std::string& pointer, const std::string& value) = 0;
    /// Sends the player one message as it stands, however broken; false without a session.
    virtual bool SendAsIs(int /*messageId*/, const std::vector<std::uint8_t>& /*body*/) { return false; }
};

/// Runs the words of one `server` line after "server": `spin INDEX`, `coins N`, `energy N`, `raid attack|robbery`,
/// `race finish PLACE`, `hours H`, `drop`, `stall SECONDS`, `down`, `up [new-key]`, `restart [new-key]`,
/// `content FILE POINTER VALUE`. Throws
/// std::runtime_error with the usage, or with why the server could not apply it.
void RunServerCommand(const std::vector<std::string>& words, ServerSide& server);

}  // namespace sr::drive
