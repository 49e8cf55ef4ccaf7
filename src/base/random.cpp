/*
 * Draws random numbers, GUIDs and key bytes, and computes digests and their hex text. Two
 * process-wide generators sit in one holder built on first use; the range functions draw from
 * whichever source they are handed, NewGuid from the shared one. Each draw moves its stream on, so
 * the order of calls decides the results for a given seed. SecureRandomBytes and the digests
 * bypass those streams and go to OpenSSL, whose failures become exceptions.
 */
#include "base/random.h"

#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "base/clock.h"

namespace sr {
namespace {

// Advances x through the reference, so repeated calls turn one seed into a run of different words.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// k must stay within 1..63: a k of 0 would shift by 64, which is undefined. Next passes 7 and 45.
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

struct Sources {
    std::unique_ptr<RandomSource> shared = std::make_unique<SeededRandom>(static_cast<std::uint64_t>(Clock::UtcNow()));
    // The XOR keeps the two seeds apart when both clock reads return the same value.
    std::unique_ptr<RandomSource> engine =
        std::make_unique<SeededRandom>(static_cast<std::uint64_t>(Clock::UtcNow()) ^ 0xa5a5a5a5ULL);
};

Sources& TheSources() {
    static Sources sources;
    return sources;
}

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::uint64_t SeededRandom::Next() {
    const std::uint64_t result = Rotl(_s[1] * 5, 7) * 9;
    // Saved before _s[1] changes below; the XOR steps build on each other, so their order is part
    // of the algorithm.
    const std::uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 45);
    return result;
}

void SeededRandom::Seed(std::uint64_t seed) {
    // The four words are distinct, so the state cannot be all zero, from which Next would return 0
    // forever.
    for (auto& word : _s) word = SplitMix(seed);
}

RandomSource& Random::Shared() {
    return *TheSources().shared;
}

RandomSource& Random::Engine() {
    return *TheSources().engine;
}

void Random::SetShared(std::unique_ptr<RandomSource> source) {
    // A null source is ignored, which keeps Shared() free to dereference. A replacement destroys
    // the old generator, so references taken earlier dangle.
    if (source) TheSources().shared = std::move(source);
}

void Random::SetEngine(std::unique_ptr<RandomSource> source) {
    if (source) TheSources().engine = std::move(source);
}

std::uint64_t Random::Below(RandomSource& source, std::uint64_t bound) {
    if (bound <= 1) return 0;
    // Reject the top sliver that a modulo would fold unevenly onto the low numbers.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    // limit is a multiple of bound. For bound 10 it ends in ...610, so the six values ...610 to
    // ...615 are drawn again.
    std::uint64_t n;
    do {
        n = source.Next();
    } while (n >= limit);
    return n % bound;
}

int Random::Range(RandomSource& source, int min, int max) {
    // An empty range consumes no draw, so the stream stays where it was.
    if (max <= min) return min;
    // Widened first because the difference can exceed int: the full int range gives 4294967295.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Below(source, span)));
}

float Random::Range(RandomSource& source, float min, float max) {
    // 24 bits give every float step of [0, 1] with both ends reachable.
    const double unit = static_cast<double>(source.Next() >> 40) / static_cast<double>((1ULL << 24) - 1);
    // Computed in double so that max - min cannot overflow float; a unit of 0 gives min and 1
    // gives max.
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

std::string NewGuid() {
    std::array<std::uint8_t, 16> bytes{};
    const std::uint64_t a = Random::Shared().Next();
    const std::uint64_t b = Random::Shared().Next();
    for (int i = 0; i < 8; ++i) {
        // Shifts take the low byte first, so the text for a seed is the same on any byte order.
        bytes[i] = static_cast<std::uint8_t>(a >> (8 * i));
        bytes[8 + i] = static_cast<std::uint8_t>(b >> (8 * i));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC variant
    const std::string hex = ToHex(bytes);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

std::vector<std::uint8_t> SecureRandomBytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    // Throws rather than hand back the zero-filled buffer.
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        throw std::runtime_error("the system's random generator failed");
    }
    return bytes;
}

Digest Sha256(std::span<const std::uint8_t> data) {
    Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    return digest;
}

Digest Sha256(std::string_view data) {
    return Sha256(Bytes(data));
}

Digest HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
    Digest digest{};
    unsigned int length = 0;
    // An empty span may carry a null pointer; this gives HMAC a real address alongside a length of
    // 0.
    static const std::uint8_t kEmpty = 0;
    if (!HMAC(EVP_sha256(), key.empty() ? &kEmpty : key.data(), static_cast<int>(key.size()), data.data(), data.size(),
              digest.data(), &length)) {
        throw std::runtime_error("HMAC-SHA-256 failed");
    }
    return digest;
}

Digest HmacSha256(std::string_view key, std::string_view data) {
    return HmacSha256(Bytes(key), Bytes(data));
}

std::string ToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // High half first: 0x4b becomes "4b".
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 15]);
    }
    return text;
}

}  // namespace sr
