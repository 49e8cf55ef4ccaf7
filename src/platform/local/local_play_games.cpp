/*
 * Opens a sign-in sheet and turns the button pressed into a result, with an identity token and a
 * server code when the options ask for them. The result is posted to the main thread, not handed
 * over inside the sheet's answer.
 */
#include "platform/local/local_play_games.h"

#include "base/log.h"
#include "base/main_thread.h"
#include "base/random.h"
#include "platform/local/local_token.h"

namespace sr {
namespace {

constexpr std::size_t kCodeBytes = 16;

}  // namespace

void LocalPlayGames::Authenticate(std::function<void(const PlayGamesResult&)> done) {
    Sheet sheet;
    sheet.key = "PlayGames";
    sheet.args = {_account.Name()};
    sheet.title = "Play Games";
    sheet.text = "Sign in as \"" + _account.Name() + "\"? This player lives on this computer only.";
    sheet.buttons = {"Sign in", "Cancel"};
    _sheets.Open(std::move(sheet), [this, done = std::move(done)](std::optional<std::size_t> button) {
        PlayGamesResult result;
        // An empty optional is not equal to 0, so an answer without a button counts as a cancel.
        if (button == 0) {
            try {
                if (_options.requestIdToken) {
                    result.identityToken = LocalToken::Make({{"sub", _account.Id()}, {"name", _account.Name()}},
                                                            StateFile::Key("playgames.key"));
                }
                if (_options.requestServerCode) result.serverCode = ToHex(SecureRandomBytes(kCodeBytes));
                // Set last: if the key, the token or the code throws, `ok` stays false and the
                // caller still gets an answer.
                result.ok = true;
            } catch (const std::exception& e) {
                Log::Error("play games: {}", e.what());
            }
        }
        if (_options.debugLog) Log::Info("play games: signed in {}", result.ok ? "yes" : "no");
        MainThread::Post(_scope, [done, result = std::move(result)] {
            if (done) done(result);
        });
    });
}

}  // namespace sr
