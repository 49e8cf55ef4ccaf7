#pragma once

#include "base/lifetime.h"
#include "platform/local/local_account.h"
#include "platform/local/sheet_desk.h"
#include "platform/services/play_games.h"

namespace sr {

/// Play Games sign-in on the desktop: a sheet with cancel and one player per data folder
/// ("services/playgames.json"). The identity token is a local token with {"sub": PLAYER, "name": NAME}, signed
/// with "services/playgames.key". Answers come on a later frame.
class LocalPlayGames final : public PlayGames {
public:
    void Configure(const PlayGamesOptions& options) override { _options = options; }
    void Authenticate(std::function<void(const PlayGamesResult&)> done) override;

    [[nodiscard]] SheetDesk& Sheets() { return _sheets; }

private:
    PlayGamesOptions _options;
    LocalAccount _account{"playgames.json", "player-"};
    SheetDesk _sheets;
    Scope _scope;
};

}  // namespace sr
