#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sr {

/// A stream of random 64-bit numbers. The game holds two, each replaceable and seedable: the shared generator
/// (shuffles, GUIDs) and the engine's (range look-ups of game rules). Same seed, same numbers.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::uint64_t Next() = 0;
    virtual void Seed(std::uint64_t seed) = 0;
};

/// The default source: a small, fast, well-mixed generator (xoshiro256**).
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed = 0x5eed) { Seed(seed); }
    std::uint64_t Next() override;
    void Seed(std::uint64_t seed) override;

private:
    std::array<std::uint64_t, 4> _s{};
};

/// Range functions over a source. Integer ranges exclude the maximum, float ranges include it.
class Random {
public:
    /// The shared generator and the engine's; both start seeded from the clock.
    [[nodiscard]] static RandomSource& Shared();
    [[nodiscard]] static RandomSource& Engine();
    static void SetShared(std::unique_ptr<RandomSource> source);
    static void SetEngine(std::unique_ptr<RandomSource> source);

    /// The engine's range functions: min <= n < max (min when max <= min), and min <= x <= max.
    [[nodiscard]] static int Range(int min, int max) { return Range(Engine(), min, max); }
    [[nodiscard]] static float Range(float min, float max) { return Range(Engine(), min, max); }
    /// 0 <= x <= 1.
    [[nodiscard]] static float Value() { return Range(Engine(), 0.0f, 1.0f); }

    [[nodiscard]] static int Range(RandomSource& source, int min, int max);
    [[nodiscard]] static float Range(RandomSource& source, float min, float max);
    /// 0 <= n < bound, without the bias of a plain modulo.
    [[nodiscard]] static std::uint64_t Below(RandomSource& source, std::uint64_t bound);

    /// Puts the items in a random order with the shared generator (Fisher-Yates).
    template <class T>
    static void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const std::size_t j = static_cast<std::size_t>(Below(Shared(), i));
            std::swap(items[i - 1], items[j]);
        }
    }
};

/// A new random GUID from the shared generator, in its hyphenated 36-character lower-case form.
[[nodiscard]] std::string NewGuid();

/// Bytes from the system's cryptographic generator, for tokens and keys (never from a seedable source).
[[nodiscard]] std::vector<std::uint8_t> SecureRandomBytes(std::size_t count);

using Digest = std::array<std::uint8_t, 32>;
[[nodiscard]] Digest Sha256(std::span<const std::uint8_t> data);
[[nodiscard]] Digest Sha256(std::string_view data);
[[nodiscard]] Digest HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);
[[nodiscard]] Digest HmacSha256(std::string_view key, std::string_view data);
/// Lower-case hexadecimal text of bytes.
[[nodiscard]] std::string ToHex(std::span<const std::uint8_t> bytes);

}  // namespace sr
