/*
 * Throws random frames at game sessions and checks that the server survives and that a player who
 * took no part is unchanged. A bystander is signed in and its stored state kept, then 300 new
 * players each send up to 40 random frames through a session of their own. All of them share one
 * game and one store, so damage done by one could show up in another. At the end the bystander
 * logs in and spins, which shows that the game still works.
 */
#include <gtest/gtest.h>

#include "protocol/message_ids.h"
#include "server/content_document.h"
#include "server/game.h"
#include "server/game_session.h"
#include "server/player_store.h"
#include "server/token_signer.h"
#include "server_fixture.h"

namespace sr::server::test {
namespace {

/// Collects what a session sends, in place of a socket.
class Recorder : public Outbox {
public:
    void Send(Bytes frame) override { frames.push_back(std::move(frame)); }
    void Close() override { closed = true; }
    std::vector<Bytes> frames;
    bool closed = false;
};

// Random frames of every kind, mostly well framed so that they reach the handlers, with random bodies.
Bytes RandomFrame(SeededRandom& random) {
    // Listing ids gets the random bodies past the choice of handler, which random ids would seldom
    // do.
    static const int kIds[] = {6,    14,   15,   26,   27,   8193, 8194, 8195, 8196, 8197, 8200, 8201, 8209, 8210,
                               8211, 8213, 8225, 8226, 8227, 8229, 8230, 8231, 8258, 8272, 8275, 8447, 9999};
    Bytes body(Random::Below(random, 24));
    for (auto& b : body) b = static_cast<std::uint8_t>(random.Next());
    // Six of the eight outcomes are session frames with a listed id. One has a random opcode in a
    // proper frame, and one is up to 7 loose bytes.
    switch (Random::Below(random, 8)) {
        case 0: return Frame(static_cast<OpCode>(random.Next() & 0xFF), body);
        case 1: {
            Bytes raw(Random::Below(random, 8));
            for (auto& b : raw) b = static_cast<std::uint8_t>(random.Next());
            return raw;  // not even framed
        }
        default: return SessionFrame(kIds[Random::Below(random, std::size(kIds))], body);
    }
}

TEST(SessionFuzz, RandomRequestsNeverCrashAndNeverReachAnotherPlayer) {
    TempDir data;
    const auto document = ContentDocument::Load(SAILRACE_CONTENT_DIR);
    PlayerStore store(data.Path() / "players.sqlite");
    const auto signer = TokenSigner::FromKeyFile(data.Path() / "key");
    GameOptions options;
    options.seed = 1;
    options.dev = true;
    Game game(document, store, signer, options);

    const auto token = std::get<std::string>(game.SignIn(R"({"accessToken":"bystander"})"));
    // The bystander is the first to sign in to a new store and has the id 1000. The assert
    // matters, because comparing two missing states later would prove nothing.
    const auto bystander = store.Load(1000);
    ASSERT_TRUE(bystander);

    // The fixed seed gives the same frames on each run, so a failure can be repeated.
    SeededRandom random(77);
    for (int round = 0; round < 300; ++round) {
        const auto own = std::get<std::string>(game.SignIn(R"({"accessToken":"fuzz)" + std::to_string(round) + "\"}"));
        Recorder out;
        GameSession session(game, out);
        Bytes login{kProtocolVersion};
        login.insert(login.end(), own.begin(), own.end());
        session.Receive(Frame(OpCode::LoginRequest, login));
        // A session may close on bad input, which ends its round early. The next round starts with
        // a fresh player and session.
        for (int i = 0; i < 40 && !out.closed; ++i) {
            const Bytes frame = RandomFrame(random);
            // Split anywhere, as a socket may.
            const std::size_t cut = Random::Below(random, frame.size() + 1);
            session.Receive(std::span(frame).first(cut));
            session.Receive(std::span(frame).subspan(cut));
        }
    }
    // Compared before the bystander logs in, since its own login and spin could change the stored
    // state.
    EXPECT_EQ(store.Load(1000), bystander) << "another player's requests changed this one";

    // The server still plays after all of it.
    Recorder out;
    GameSession session(game, out);
    Bytes login{kProtocolVersion};
    login.insert(login.end(), token.begin(), token.end());
    session.Receive(Frame(OpCode::LoginRequest, login));
    session.Receive(SessionFrame(Velmora::Protocol::Messages::SlotMachineGenerate, Bytes{1}));
    EXPECT_FALSE(out.closed);
    bool spun = false;
    for (const auto& frame : out.frames) {
        // Looks for the spin's answer: 0x2008 is message id 8200, and 10 bytes are the 6 of header
        // plus a body of 4.
        spun |= frame.size() == 10 && frame[3] == 0x30 && frame[4] == 0x20 && frame[5] == 0x08;
    }
    EXPECT_TRUE(spun);
}

}  // namespace
}  // namespace sr::server::test
