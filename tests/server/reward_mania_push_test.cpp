/*
 * Checks that a connected player is told when a reward mania begins and ends, and is told nothing
 * in between. No socket or thread is involved: the session writes into a Recorder, and the test
 * moves a shared clock and calls Tick itself. The quest messages recorded are then boiled down to
 * a list of mania names, which must match exactly, so a repeated push fails as surely as a missing
 * one.
 */
#include <gtest/gtest.h>

#include "protocol/message_ids.h"
#include "server/content_document.h"
#include "server/game.h"
#include "server/game_session.h"
#include "server/player_store.h"
#include "server/rules/player_state.h"
#include "server/token_signer.h"
#include "server_fixture.h"

namespace sr::server::test {
namespace {

class Recorder : public Outbox {
public:
    // Frames are kept whole and in order, since the test judges the complete sequence.
    void Send(Bytes frame) override { frames.push_back(std::move(frame)); }
    void Close() override {}
    std::vector<Bytes> frames;
};

// The reward mania named by each quest state the session got, in order ("" for a state without one).
std::vector<std::string> ManiasPushed(const Recorder& out) {
    std::vector<std::string> manias;
    for (const Bytes& frame : out.frames) {
        // Six bytes are the least a session frame can have: three of length, one opcode and two of
        // message id, high byte first.
        if (frame.size() < 6 || frame[3] != static_cast<std::uint8_t>(OpCode::SessionMessage)) continue;
        if ((frame[4] << 8 | frame[5]) != Velmora::Protocol::Messages::Quests) continue;
        // Skips those six bytes so that only the protobuf body is parsed.
        const auto texts = TextFields(Bytes(frame.begin() + 6, frame.end()), 4);
        manias.push_back(texts.empty() ? std::string() : texts.front());
    }
    return manias;
}

TEST(RewardManiaPush, APlayingPlayerHearsOfTheManiaWhenItStartsAndEnds) {
    TempDir data;
    const auto document = ContentDocument::Load(SAILRACE_CONTENT_DIR);
    PlayerStore store(data.Path() / "players.sqlite");
    const auto signer = TokenSigner::FromKeyFile(data.Path() / "key");
    // The game's mania runs from 18:00 to 20:00 UTC.
    constexpr std::int64_t kHour = 3600 * 1000;
    // Integer division drops the part of the day already gone. The instant used is 08:00 UTC, so
    // this gives 1'799'971'200'000, eight hours earlier.
    const std::int64_t midnight = 1'800'000'000'000 / (24 * kHour) * (24 * kHour);
    auto now = std::make_shared<std::int64_t>(midnight + 17 * kHour);
    GameOptions options;
    // The lambda copies the pointer, not the time, so later changes through now are what the game
    // reads.
    options.clock = [now] { return FromUnixMs(*now); };
    Game game(document, store, signer, options);

    const auto token = std::get<std::string>(game.SignIn(R"({"accessToken":"mania"})"));
    Recorder out;
    GameSession session(game, out);
    Bytes login{kProtocolVersion};
    login.insert(login.end(), token.begin(), token.end());
    session.Receive(Frame(OpCode::LoginRequest, login));
    // The login itself brings one quest state, at 17:00 and so without a mania. It is the first
    // entry of the final list.
    ASSERT_EQ(ManiasPushed(out), std::vector<std::string>{""});

    game.Tick();
    *now += kHour / 2;
    game.Tick();
    EXPECT_EQ(ManiasPushed(out).size(), 1u) << "nothing changed, so nothing is pushed";

    *now = midnight + 18 * kHour + 1000;
    // The first tick has to push the start of the mania, and the second, at the same instant, must
    // add nothing.
    game.Tick();
    game.Tick();
    *now = midnight + 20 * kHour + 1000;
    game.Tick();
    EXPECT_EQ(ManiasPushed(out), (std::vector<std::string>{"", "RewardMania.golden_hour", ""}));
}

}  // namespace
}  // namespace sr::server::test
