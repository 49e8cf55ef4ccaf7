#pragma once

#include <filesystem>
#include <memory>

#include "server/content_document.h"
#include "server/game.h"

namespace sr::server {

/// The configuration server's side on loopback: the document at "/model" with its entity tag, the sign-in exchange
/// at "/auth", public profiles at "/profile?id=", promo pictures at "/Promos/NAME.png", and the spreadsheet
/// service's stand-in: "/sheets/query?key=KEY&gid=N" answers a sheet of `sheetFolder`, "/sheets/publish" (the
/// service's refresh, which the client only waits for) answers at once.
class HttpFront {
public:
    HttpFront(const ContentDocument& content, Game& game, std::filesystem::path promoFolder,
              std::filesystem::path sheetFolder);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    /// As `TcpFront::Bind`.
    int Bind(int port, bool fallback);
    /// Serves until `Stop`, on the calling thread and the library's worker threads.
    void Run();
    /// Returns once `Run` is serving, so that a `Stop` right after a start is never lost.
    void WaitUntilRunning();
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace sr::server
