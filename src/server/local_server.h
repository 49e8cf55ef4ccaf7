#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "server/game.h"

namespace sr::server {

/// How a local server starts. Port 0 asks for any free port.
struct ServerOptions {
    int port = 1139;
    int httpPort = 8080;
    /// The game's data folder (the base library's when empty); the server keeps its files in "server" below it.
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;
    /// Promo pictures; `contentDir`/promos when empty.
    std::filesystem::path promoDir;
    /// The sheets the spreadsheet service's stand-in serves; `contentDir`/sheets when empty.
    std::filesystem::path sheetDir;
    std::optional<std::uint64_t> seed;
    bool dev = false;
    std::string profile = "new";
    /// When a usual port is taken: move to a free one (true), or fail (false).
    bool takeFreePorts = true;
    /// The server's clock; the game's wall clock when empty, so a driver's clock drives the server too.
    ServerClock clock;
    /// Whether the server runs its time-driven pushes every real second on its own. A driver whose clock runs
    /// faster than the real one turns this off and calls `LocalServer::Tick` on its own clock's seconds.
    bool tickEverySecond = true;
};

struct PlayerHoldings {
    std::int64_t money = 0;
    int energy = 0;
    int shields = 0;
};

struct ServerPorts {
    int game = 0;
    int http = 0;
};

/// The local stand-in server, as a library: it runs on its own threads, inside the game or in its own program.
/// It listens on loopback only, holds its data folder alone, and stops and joins its threads when destroyed.
class LocalServer {
public:
    /// Loads the content, takes the data folder and the ports, and starts serving. Throws with one clear line when
    /// the content is missing or broken, the data folder is held by another server, or no port can be bound.
    static std::unique_ptr<LocalServer> Start(const ServerOptions& options);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    [[nodiscard]] ServerPorts Ports() const;
    /// The other side, arranged for a test driver: the next spin's row, the coins and energy of the player in play
    /// (the one who joined last, told at once), a lost connection, and a server that answers nothing for a while.
    /// Each returns false when it cannot apply.
    bool SetNextSpin(int index);
    bool SetCoins(std::int64_t coins);
    bool SetEnergy(int energy);
    /// A bot's attack on the player in play, or its robbery; false without a player.
    bool RaidPlayer(bool robbery);
    /// Ends the race of the player in play with them in `place`; false without a running race.
    bool FinishRace(int place);
    /// Sends the player in play one message as it stands, for a driver that tries the game with broken ones.
    bool SendAsIs(int messageId, std::span<const std::uint8_t> body);
    /// What the player in play holds on the server now; none before anyone joined.
    [[nodiscard]] std::optional<PlayerHoldings> Holdings();
    /// A new player called `name` joins through the invite of the player in play; false without a player.
    bool FriendJoins(const std::string& name);
    /// Ends the tournament of the player in play with them in `place`; false without a running tournament.
    bool FinishTournament(int place);
    /// Runs the server's time-driven pushes now, as its own tick does every second.
    void Tick();
    void DropConnections();
    /// Answers nothing for `duration` on the server's clock; `ResumeStalled` ends at once what is over by then.
    void StallConnections(std::chrono::milliseconds duration);
    void ResumeStalled();
    /// Across the servers of this process: whether bytes a player sent are being handled right now (their answers
    /// are still to come), the bytes of players handled in all, and the bytes written to them.
    [[nodiscard]] static bool Handling();
    [[nodiscard]] static std::uint64_t BytesHandled();
    [[nodiscard]] static std::uint64_t BytesWritten();

    /// Blocks until `Stop` is called from another thread.
    void Wait();
    void Stop();

private:
    LocalServer();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace sr::server
