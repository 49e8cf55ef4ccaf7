// A player's bytes, as any client could send them, through the server's framing, its login and every request's
// handler, against a real store. The input chooses the frames, their ids and bodies, and where the socket splits
// them. Nothing may crash, and a request may never change another player.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include <unistd.h>

#include "protocol/message_ids.h"
#include "server/content_document.h"
#include "server/frames.h"
#include "server/game.h"
#include "server/game_session.h"
#include "server/player_store.h"
#include "server/token_signer.h"

namespace {

using namespace sr::server;

class Recorder : public Outbox {
public:
    void Send(Bytes) override {}
    void Close() override { closed = true; }
    bool closed = false;
};

struct World {
    std::filesystem::path folder;
    ContentDocument content;
    PlayerStore store;
    TokenSigner signer;
    Game game;
    std::string token;
    std::optional<PlayerState> bystander;

    World()
        : folder(MakeFolder()),
          content(ContentDocument::Load(SAILRACE_CONTENT_DIR)),
          store(folder / "players.sqlite"),
          signer(TokenSigner::FromKeyFile(folder / "key")),
          game(content, store, signer, Options()) {
        (void)game.SignIn(R"({"accessToken":"bystander"})");
        bystander = store.Load(1000);
        token = std::get<std::string>(game.SignIn(R"({"accessToken":"fuzzer"})"));
    }
    static std::filesystem::path MakeFolder() {
        auto path = std::filesystem::temp_directory_path() / ("server-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }
    static GameOptions Options() {
        GameOptions options;
        options.seed = 1;
        options.dev = true;  // the cheat commands are input too
        return options;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    const auto names = sr::protocol::GameMessageNames();
    Recorder out;
    GameSession session(world.game, out);
    Bytes login{kProtocolVersion};
    login.insert(login.end(), world.token.begin(), world.token.end());
    session.Receive(Frame(OpCode::LoginRequest, login));
    // Each record: a byte choosing the id (or raw bytes), a length byte, the body, a byte choosing the split.
    std::size_t at = 0;
    while (at + 2 <= size && !out.closed) {
        const std::uint8_t pick = data[at++];
        const std::size_t wanted = data[at++];
        const std::size_t length = std::min(wanted, size - at);
        const std::span<const std::uint8_t> body(data + at, length);
        at += length;
        Bytes frame;
        if (pick == 0xFF) {
            frame.assign(body.begin(), body.end());  // not framed at all
        } else {
            const int id = pick < names.size() ? names[pick].id : 8192 + pick;
            frame = SessionFrame(id, Bytes(body.begin(), body.end()));
        }
        const std::size_t cut = at < size ? data[at++] % (frame.size() + 1) : frame.size();
        session.Receive(std::span(frame).first(cut));
        session.Receive(std::span(frame).subspan(cut));
    }
    if (world.store.Load(1000) != world.bystander) std::abort();  // another player's request changed this one
    return 0;
}
