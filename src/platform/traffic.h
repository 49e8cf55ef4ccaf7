#pragma once

#include <cstdint>

namespace sr {

/// How busy the network is: requests still waiting for their answer (HTTP, TCP connects) and a count that moves with
/// every completion handed to the main thread. The test driver lets virtual time pass only while both are quiet, so
/// a journey never outruns an answer that real time owes it.
class Traffic {
public:
    static void RequestStarted();
    static void RequestEnded();
    static void Moved();
    /// A frame went out on a socket, or bytes came in: an answer is owed from the one until the other.
    static void Sent();
    static void Received();

    [[nodiscard]] static int InFlight();
    [[nodiscard]] static std::uint64_t Moves();
    /// Something went out after the last bytes came in.
    [[nodiscard]] static bool AwaitingReply();
};

}  // namespace sr
