#pragma once

#include <filesystem>
#include <memory>

#include "server/content_document.h"
#include "server/game.h"

namespace sr::server {

/// The configuration server's side on loopback: the document at "/model" with its entity tag, the sign-in exchange
/// at "/auth", public profiles at "/profile?id=", and promo pictures at "/Promos/NAME.png".
class HttpFront {
public:
    HttpFront(const ContentDocument& content, Game& game, std::filesystem::path promoFolder);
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
