#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace bake {

/// A digest of everything an output is made from: the baker itself, the arguments and the bytes of every input.
/// An output whose stored stamp matches is left as it is, so touching a source without changing it bakes nothing.
class ContentStamp {
public:
    ContentStamp();

    void Add(std::string_view text);
    void AddFile(const std::filesystem::path& file);

    /// True when `stampFile` holds this digest and every output exists. The outputs are then touched, so the
    /// build tool sees them as newer than their sources.
    [[nodiscard]] bool Matches(const std::filesystem::path& stampFile,
                               const std::vector<std::filesystem::path>& outputs) const;
    void Store(const std::filesystem::path& stampFile) const;

private:
    std::uint64_t _hash;
};

}  // namespace bake
