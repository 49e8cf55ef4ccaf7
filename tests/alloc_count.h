#pragma once

#include <cstddef>

namespace sr::test {

/// Heap allocations made by this test program so far: every test program counts them, so that a test can tell
/// that a steady frame makes none.
std::size_t Allocations();

}  // namespace sr::test
