#pragma once

#include <cstdint>

namespace sr {

/// How busy the network is: requests still waiting for their answer (HTTP, TCP connects), the bytes given to game
/// sockets to send and the bytes read from them, and a count that moves with every completion handed to the main
/// thread. The test driver lets virtual time pass only while all are quiet, so a journey never outruns an answer
/// that real time owes it.
class Traffic {
public:
    static void RequestStarted();
    static void RequestEnded();
    static void Moved();
    /// A frame of `bytes` was given to a socket to send; `bytes` came in from one.
    static void Sent(std::uint64_t bytes);
    static void Received(std::uint64_t bytes);

    [[nodiscard]] static int InFlight();
    [[nodiscard]] static std::uint64_t Moves();
    [[nodiscard]] static std::uint64_t BytesSent();
    [[nodiscard]] static std::uint64_t BytesReceived();
};

}  // namespace sr
