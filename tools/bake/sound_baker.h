#pragma once

#include <filesystem>

namespace bake {

/// Renders an ABC tune to Ogg Vorbis: ABC to MIDI, MIDI through the General MIDI sound font to audio, then
/// normalised below full scale so that nothing clips. A tune whose header holds "%%loop-bars N" is a loop: it is
/// cut to exactly N bars and the ringing past the cut is laid over its start, so the loop joins without a click.
void BakeTune(const std::filesystem::path& source, const std::filesystem::path& output);

/// Renders a sox recipe to Ogg Vorbis. Each line (blank lines and "#" comments aside) is a sox effect chain that
/// makes one layer from nothing, such as "synth 0.08 sine 880-440 fade 0 0.08 0.05"; the layers are mixed and
/// normalised below full scale.
void BakeSoxRecipe(const std::filesystem::path& source, const std::filesystem::path& output);

}  // namespace bake
