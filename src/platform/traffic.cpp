#include "platform/traffic.h"

#include <atomic>

namespace sr {

namespace {
std::atomic<int> gInFlight{0};
std::atomic<std::uint64_t> gMoves{0};
std::atomic<std::uint64_t> gLastSent{0};
std::atomic<std::uint64_t> gLastReceived{0};
}  // namespace

void Traffic::RequestStarted() {
    gInFlight.fetch_add(1, std::memory_order_relaxed);
}

void Traffic::RequestEnded() {
    gInFlight.fetch_sub(1, std::memory_order_relaxed);
    Moved();
}

void Traffic::Moved() {
    gMoves.fetch_add(1, std::memory_order_relaxed);
}

void Traffic::Sent() {
    gLastSent.store(gMoves.fetch_add(1, std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

void Traffic::Received() {
    gLastReceived.store(gMoves.fetch_add(1, std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

bool Traffic::AwaitingReply() {
    return gLastSent.load(std::memory_order_relaxed) > gLastReceived.load(std::memory_order_relaxed);
}

int Traffic::InFlight() {
    return gInFlight.load(std::memory_order_relaxed);
}

std::uint64_t Traffic::Moves() {
    return gMoves.load(std::memory_order_relaxed);
}

}  // namespace sr
