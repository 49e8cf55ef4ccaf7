/*
 * Builds the whole server out of its parts, runs its two fronts on a thread each, and takes it
 * down in a fixed order. `Start` goes from content to data folder, storage, game and ports, and
 * starts the threads last, since the later parts hold references to the earlier ones. The driver
 * calls that change or read a player's state are handed to the TCP front through `Call`. `Stop`
 * only signals the end; the destructor joins the threads and frees the parts.
 */
#include "server/local_server.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>

#include <fmt/format.h>

#include "base/files.h"
#include "base/log.h"
#include "base/random.h"
#include "server/content_document.h"
#include "server/http_front.h"
#include "server/player_store.h"
#include "server/server_folder.h"
#include "server/tcp_front.h"
#include "server/token_signer.h"

namespace sr::server {
namespace {

// The server keeps its files in a folder of its own inside the game's data folder.
constexpr const char* kServerFolder = "server";
constexpr const char* kKeyFile = "signing.key";
constexpr const char* kPlayersFile = "players.sqlite";

}  // namespace

struct LocalServer::Impl {
    // Declared first and so destroyed last, after the parts that work on files inside it.
    std::unique_ptr<ServerFolder> folder;
    std::unique_ptr<ContentDocument> content;
    std::unique_ptr<PlayerStore> store;
    std::unique_ptr<TokenSigner> signer;
    std::unique_ptr<Game> game;
    std::unique_ptr<TcpFront> tcp;
    std::unique_ptr<HttpFront> http;
    std::thread tcpThread;
    std::thread httpThread;
    // Written before the threads start and not changed afterwards, which is why `Ports` reads it
    // without the lock.
    ServerPorts ports;

    std::mutex mutex;
    std::condition_variable stopped;
    // Guarded by `mutex`; it goes from false to true once and never back.
    bool stopping = false;
};

LocalServer::LocalServer() : _impl(std::make_unique<Impl>()) {}

std::unique_ptr<LocalServer> LocalServer::Start(const ServerOptions& options) {
    std::unique_ptr<LocalServer> server(new LocalServer());
    Impl& s = *server->_impl;
    const auto dataDir = options.dataDir.empty() ? sr::DataFolder() : options.dataDir;
    // The content is checked before the data folder is touched, so a broken document changes nothing on disk.
    s.content = std::make_unique<ContentDocument>(ContentDocument::Load(options.contentDir));
    if (const auto made = MakeFolder(dataDir, true); !made) throw std::runtime_error(made.error);
    try {
        s.folder = std::make_unique<ServerFolder>(dataDir / kServerFolder);
    } catch (const FolderBusy&) {
        throw FolderBusy(fmt::format("the data folder {} is already in use by another server", dataDir.string()));
    }
    // The key and player files are opened only once the folder is held, so two servers do not work
    // on the same files.
    s.signer = std::make_unique<TokenSigner>(TokenSigner::FromKeyFile(s.folder->File(kKeyFile)));
    s.store = std::make_unique<PlayerStore>(s.folder->File(kPlayersFile));

    GameOptions game;
    game.clock = options.clock;
    // The seed is optional rather than zero-means-none: a given 0 is used as it is, and only an
    // absent one is replaced by a random draw.
    game.seed = options.seed ? *options.seed : Random::Shared().Next();
    game.dev = options.dev;
    game.profile = options.profile;
    s.game = std::make_unique<Game>(*s.content, *s.store, *s.signer, std::move(game));

    const auto promos = options.promoDir.empty() ? options.contentDir / "promos" : options.promoDir;
    s.tcp = std::make_unique<TcpFront>(*s.game);
    const auto sheets = options.sheetDir.empty() ? options.contentDir / "sheets" : options.sheetDir;
    s.http = std::make_unique<HttpFront>(*s.content, *s.game, promos, sheets);

    // A server that once had to move off the asked ports comes back on the ones it moved to, when they are free.
    const ServerFolder::Ports asked{options.port, options.httpPort};
    // Port 0 already means any free port, and without `takeFreePorts` the asked ports are the only
    // acceptable ones, so in both cases nothing is looked up or stored.
    const bool remember = options.takeFreePorts && asked.game != 0 && asked.http != 0;
    const auto wanted = remember ? s.folder->RememberedPorts(asked).value_or(asked) : asked;
    s.ports.game = s.tcp->Bind(wanted.game, options.takeFreePorts);
    s.ports.http = s.http->Bind(wanted.http, options.takeFreePorts);
    // Stored under the asked pair, with the ports really bound. If 1139 and 8080 were asked and
    // the game had to move to 50001, the pair {50001, 8080} is kept for 1139 and 8080.
    if (remember) s.folder->RememberPorts(asked, {s.ports.game, s.ports.http});

    // Both ports are bound by now, so a failed bind throws while there is no thread to join. `s`
    // is on the heap and outlives the threads, because the destructor joins them; `tick` is copied
    // since `options` belongs to the caller.
    s.tcpThread = std::thread([&s, tick = options.tickEverySecond] { s.tcp->Run(tick); });
    s.httpThread = std::thread([&s] { s.http->Run(); });
    s.http->WaitUntilRunning();
    Log::Info("server: listening on 127.0.0.1:{} (game) and http://127.0.0.1:{} (data {})", s.ports.game, s.ports.http,
              dataDir.string());
    return server;
}

LocalServer::~LocalServer() {
    // `Stop` may have run already and then returns at once, but the joins are still needed:
    // destroying a joinable thread ends the process. The destructor must not run on either of
    // these threads, as a thread cannot join itself. After a `Start` that threw early, the parts
    // are null and there is nothing to join.
    Stop();
    Impl& s = *_impl;
    if (s.tcpThread.joinable()) s.tcpThread.join();
    if (s.httpThread.joinable()) s.httpThread.join();
    // Sockets go before the game they report to, the game before the storage it writes.
    s.http.reset();
    s.tcp.reset();
    s.game.reset();
    s.store.reset();
}

bool LocalServer::Handling() {
    return TcpFront::Handling();
}

std::uint64_t LocalServer::BytesHandled() {
    return TcpFront::BytesHandled();
}

std::uint64_t LocalServer::BytesWritten() {
    return TcpFront::BytesWritten();
}

ServerPorts LocalServer::Ports() const {
    return _impl->ports;
}

bool LocalServer::SetNextSpin(int index) {
    return _impl->game->SetNextSpin(index);
}

bool LocalServer::SetCoins(std::int64_t coins) {
    bool done = false;
    // The lambda writes to a local by reference, so it must not be kept beyond the return of
    // `Call`. `done` stays false if the lambda does not run. The other driver calls with a result
    // use the same pattern.
    _impl->tcp->Call([&] { done = _impl->game->SetCoins(coins); });
    return done;
}

bool LocalServer::RaidPlayer(bool robbery) {
    bool done = false;
    _impl->tcp->Call([&] { done = _impl->game->RaidPlayer(robbery); });
    return done;
}

void LocalServer::Tick() {
    _impl->tcp->Call([&] { _impl->game->Tick(); });
}

bool LocalServer::FinishRace(int place) {
    bool done = false;
    _impl->tcp->Call([&] { done = _impl->game->FinishRace(place); });
    return done;
}

bool LocalServer::FriendJoins(const std::string& name) {
    bool done = false;
    _impl->tcp->Call([&] { done = _impl->game->FriendJoins(name); });
    return done;
}

bool LocalServer::FinishTournament(int place) {
    bool done = false;
    _impl->tcp->Call([&] { done = _impl->game->FinishTournament(place); });
    return done;
}

bool LocalServer::SetEnergy(int energy) {
    bool done = false;
    _impl->tcp->Call([&] { done = _impl->game->SetEnergy(energy); });
    return done;
}

bool LocalServer::SendAsIs(int messageId, std::span<const std::uint8_t> body) {
    bool done = false;
    _impl->tcp->Call([&] { done = _impl->game->SendAsIs(messageId, body); });
    return done;
}

std::optional<PlayerHoldings> LocalServer::Holdings() {
    std::optional<PlayerHoldings> held;
    _impl->tcp->Call([&] {
        if (const auto state = _impl->game->InPlay())
            held = PlayerHoldings{state->money, state->energy, state->shields};
    });
    return held;
}

void LocalServer::DropConnections() {
    _impl->tcp->DropConnections();
}
void LocalServer::StallConnections(std::chrono::milliseconds duration) {
    _impl->tcp->Stall(duration);
}

void LocalServer::ResumeStalled() {
    _impl->tcp->ResumeDue();
}

void LocalServer::Wait() {
    std::unique_lock lock(_impl->mutex);
    // The condition covers wakeups without cause and a `Stop` that came before this wait.
    _impl->stopped.wait(lock, [this] { return _impl->stopping; });
}

void LocalServer::Stop() {
    {
        std::lock_guard lock(_impl->mutex);
        // Only the first caller stops the fronts; a later one returns at once, perhaps before the
        // first has finished.
        if (_impl->stopping) return;
        _impl->stopping = true;
    }
    // The fronts are null when `Start` threw before making them and the destructor calls this.
    if (_impl->tcp) _impl->tcp->Stop();
    if (_impl->http) _impl->http->Stop();
    _impl->stopped.notify_all();
}

}  // namespace sr::server
