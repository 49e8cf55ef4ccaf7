#pragma once

#include <cstddef>

namespace sr::test {

/// Heap allocations made by this program so far. The tests and the driver count them, so that they can tell
/// that a steady frame makes none.
std::size_t Allocations();

}  // namespace sr::test
