/*
 * Folds bytes into a running 64-bit hash and compares it with the number a stamp file holds. The
 * hash depends on order, so a baker must make its Add and AddFile calls in the same sequence each
 * run, before Matches and Store.
 */
#include "content_stamp.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "bake_error.h"

namespace bake {

namespace {

constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw BakeError(file.string(), "cannot read the file");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

ContentStamp::ContentStamp() : _hash(kFnvOffset) {
    // A changed baker may bake differently, so its own bytes are part of every stamp.
    AddFile("/proc/self/exe");
}

void ContentStamp::Add(std::string_view text) {
    // Unsigned, since a negative char would sign-extend and flip the hash's upper bits.
    for (unsigned char c : text) {
        _hash ^= c;
        _hash *= kFnvPrime;
    }
    // A separator keeps ("ab", "c") apart from ("a", "bc").
    _hash ^= 0xff;
    _hash *= kFnvPrime;
}

void ContentStamp::AddFile(const std::filesystem::path& file) {
    Add(ReadAll(file));
}

bool ContentStamp::Matches(const std::filesystem::path& stampFile,
                           const std::vector<std::filesystem::path>& outputs) const {
    std::ifstream in(stampFile);
    std::uint64_t stored = 0;
    // A missing or unparsable stamp file counts as a mismatch, so a first run bakes.
    if (!(in >> std::hex >> stored) || stored != _hash) return false;
    for (const auto& output : outputs) {
        if (!std::filesystem::exists(output)) return false;
    }
    // One time for every output, taken only after all are known to exist.
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& output : outputs) std::filesystem::last_write_time(output, now);
    return true;
}

void ContentStamp::Store(const std::filesystem::path& stampFile) const {
    std::ofstream out(stampFile, std::ios::trunc);
    out << std::hex << _hash << "\n";
}

}  // namespace bake
