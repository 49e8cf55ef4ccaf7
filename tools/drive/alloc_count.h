#pragma once

#include <cstdint>

namespace sr::drive {

/// Heap allocations made by this process so far; the driver's own operator new counts them.
std::uint64_t AllocationCount();

}  // namespace sr::drive
