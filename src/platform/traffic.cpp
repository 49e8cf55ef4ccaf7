/*
 * Keeps process-wide counters of network activity that any thread may change or read without a
 * lock. Relaxed ordering keeps each counter exact by itself but promises no order between them, so
 * values read together need not belong to one instant.
 */
#include "platform/traffic.h"

#include <atomic>

namespace sr {

namespace {
std::atomic<int> gInFlight{0};
std::atomic<std::uint64_t> gMoves{0};
std::atomic<std::uint64_t> gBytesSent{0};
std::atomic<std::uint64_t> gBytesReceived{0};
}  // namespace

void Traffic::RequestStarted() {
    gInFlight.fetch_add(1, std::memory_order_relaxed);
}

void Traffic::RequestEnded() {
    // Each call must pair with one earlier RequestStarted, or the count settles away from zero.
    gInFlight.fetch_sub(1, std::memory_order_relaxed);
    Moved();
}

void Traffic::Moved() {
    gMoves.fetch_add(1, std::memory_order_relaxed);
}

void Traffic::Sent(std::uint64_t bytes) {
    gBytesSent.fetch_add(bytes, std::memory_order_relaxed);
    Moved();
}

void Traffic::Received(std::uint64_t bytes) {
    gBytesReceived.fetch_add(bytes, std::memory_order_relaxed);
    Moved();
}

int Traffic::InFlight() {
    return gInFlight.load(std::memory_order_relaxed);
}

std::uint64_t Traffic::Moves() {
    return gMoves.load(std::memory_order_relaxed);
}

std::uint64_t Traffic::BytesSent() {
    return gBytesSent.load(std::memory_order_relaxed);
}

std::uint64_t Traffic::BytesReceived() {
    return gBytesReceived.load(std::memory_order_relaxed);
}

}  // namespace sr
