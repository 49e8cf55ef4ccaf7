#pragma once

namespace sr {

/// Whether a GL context is current on this thread. Textures and targets made without one are sizes only, which
/// lets layout and asset code run in tests that open no window.
[[nodiscard]] bool HasGlContext();

}  // namespace sr
