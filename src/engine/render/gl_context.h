#pragma once

namespace sr {

/// Whether a GL context is current on this thread. Textures and targets made without one are sizes only, which
/// lets layout and asset code run in tests that open no window.
[[nodiscard]] bool HasGlContext();

/// Counts the contexts made so far. GL names from an earlier context mean nothing in a later one, so whatever
/// keeps them (textures, the glyph atlas) remembers the count it was made under.
[[nodiscard]] unsigned GlContextGeneration();

}  // namespace sr
