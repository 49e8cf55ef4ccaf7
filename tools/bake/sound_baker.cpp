/*
 * Turns tunes and sox recipes into Ogg files by running abc2midi, fluidsynth and sox as child
 * processes. Both bakers follow one path: a stamp check that may end the job at once, intermediate
 * files in a scratch folder, a last sox call that normalises and encodes, then the rename to the
 * output and, after it, the stamp. A failed helper throws a BakeError before the rename, so an
 * earlier output stays as it was.
 */
#include "sound_baker.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "bake_error.h"
#include "content_stamp.h"
#include "process.h"

namespace bake {

namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
constexpr const char* kSampleRate = "44100";
// Peak level after normalising, in dB below full scale: headroom for several sounds at once.
constexpr const char* kPeakDb = "-3";
constexpr const char* kOggQuality = "5";

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw BakeError(file.string(), "cannot read the file");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A scratch folder that is removed however the bake ends.
class ScratchFolder {
public:
    // The folder lies beside the output so that the final rename stays on one file system, and the
    // process id keeps jobs that run side by side apart.
    explicit ScratchFolder(const std::filesystem::path& output)
        : _path(output.parent_path() / (output.filename().string() + ".work." + std::to_string(getpid()))) {
        std::filesystem::create_directories(_path);
    }
    ~ScratchFolder() {
        // The error code overload does not throw, which matters while a fault is already unwinding
        // the stack.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    [[nodiscard]] std::string operator/(const std::string& name) const { return (_path / name).string(); }

private:
    std::filesystem::path _path;
};

void Run(const std::string& file, const std::vector<std::string>& argv, int line = 0) {
    const ProcessResult result = RunProcess(argv);
    if (result.exitCode != 0) {
        std::string output = result.output;
        while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) output.pop_back();
        throw BakeError(file, argv[0] + " failed: " + output, line);
    }
}

double Fraction(const std::string& file, const std::string& text, const char* field) {
    static const std::regex fraction(R"(\s*(\d+)\s*/\s*(\d+)\s*)");
    std::smatch m;
    // A zero denominator is refused before the division; a meter written as a letter, such as C,
    // does not match either.
    if (!std::regex_match(text, m, fraction) || std::stod(m[2]) == 0) {
        throw BakeError(file,
                        std::string("the ") + field + " field needs a fraction such as 4/4, not \"" + text + "\"");
    }
    return std::stod(m[1]) / std::stod(m[2]);
}

/// The length in seconds of `bars` bars, from the tune's meter (M:) and tempo (Q:, such as 1/4=112).
double LoopSeconds(const std::string& file, const std::string& text, int bars) {
    static const std::regex meter(R"(^M:\s*([^\r\n]+))", std::regex::multiline);
    static const std::regex tempo(R"(^Q:\s*(\d+\s*/\s*\d+)\s*=\s*(\d+))", std::regex::multiline);
    std::smatch m, q;
    if (!std::regex_search(text, m, meter)) throw BakeError(file, "a loop needs its meter (M:)");
    if (!std::regex_search(text, q, tempo)) throw BakeError(file, "a loop needs its tempo (Q:1/4=N)");
    const double barLength = Fraction(file, m[1].str(), "M:");
    const double beat = Fraction(file, q[1].str(), "Q:");
    const double beatsPerMinute = std::stod(q[2]);
    if (beatsPerMinute <= 0) throw BakeError(file, "the tempo must be above zero");
    // Eight bars of 4/4 at 1/4=120 hold 8 * (1 / 0.25) = 32 beats, so 32 * 60 / 120 = 16 seconds.
    return bars * (barLength / beat) * 60.0 / beatsPerMinute;
}

void Publish(const std::string& from, const std::filesystem::path& output) {
    std::filesystem::rename(from, output);
}

}  // namespace

void BakeTune(const std::filesystem::path& source, const std::filesystem::path& output) {
    const std::string file = source.string();
    ContentStamp stamp;
    stamp.Add("tune");
    stamp.AddFile(source);
    // The sound font shapes the audio as much as the source does, so changing it bakes the tune
    // again.
    stamp.AddFile(kSoundFont);
    const auto stampFile = output.string() + ".stamp";
    if (stamp.Matches(stampFile, {output})) return;

    const std::string text = ReadAll(source);
    static const std::regex loopBars(R"(^%%loop-bars\s+(\d+))", std::regex::multiline);
    std::smatch loop;
    const bool isLoop = std::regex_search(text, loop, loopBars);
    const double loopSeconds = isLoop ? LoopSeconds(file, text, std::stoi(loop[1])) : 0;

    std::filesystem::create_directories(output.parent_path());
    ScratchFolder scratch(output);
    const std::string midi = scratch / "tune.mid", rendered = scratch / "rendered.wav";
    const ProcessResult abc = RunProcess({"abc2midi", file, "-o", midi});
    // abc2midi reports faults in the text but may still exit with 0, so its messages count too.
    static const std::regex abcError(R"(Error in line-char (\d+)-\d+ : ([^\n]*))");
    std::smatch fault;
    // Tested before the exit code, since these messages carry the line of the fault.
    if (std::regex_search(abc.output, fault, abcError)) throw BakeError(file, fault[2].str(), std::stoi(fault[1]));
    if (abc.exitCode != 0 || !std::filesystem::exists(midi)) throw BakeError(file, "abc2midi failed: " + abc.output);
    Run(file, {"fluidsynth", "-ni", "-q", "-g", "0.5", "-r", kSampleRate, "-F", rendered, kSoundFont, midi});

    std::string finished = rendered;
    std::vector<std::string> ending;
    if (isLoop) {
        // With a cut at 16 seconds, a render of 18 gives a head of 16 and a tail of 2, and the
        // tail is mixed over the first 2 seconds of the head.
        const std::string head = scratch / "head.wav", tail = scratch / "tail.wav", joined = scratch / "joined.wav";
        const std::string cut = std::to_string(loopSeconds);
        Run(file, {"sox", rendered, head, "trim", "0", cut});
        Run(file, {"sox", rendered, tail, "trim", cut});
        // The "-v 1" stops sox from lowering each input when mixing; the last trim holds the
        // length at the cut even if the tail is longer than the head.
        Run(file, {"sox", "-m", "-v", "1", head, "-v", "1", tail, joined, "trim", "0", cut});
        finished = joined;
    } else {
        // A one-off tune ends when its last note has rung out.
        const std::string trimmed = scratch / "trimmed.wav";
        // The silence effect strips from the front, so the audio is turned round, stripped up to
        // the first sound above 0.1% and turned back.
        Run(file, {"sox", rendered, trimmed, "reverse", "silence", "1", "0.01", "0.1%", "reverse"});
        finished = trimmed;
        // A 0.05 second fade-out up to the end; a loop gets none, as it would dip at the join.
        ending = {"fade", "0", "-0", "0.05"};
    }
    const std::string ogg = scratch / "out.ogg";
    std::vector<std::string> argv{"sox", finished, "-C", kOggQuality, ogg};
    argv.insert(argv.end(), ending.begin(), ending.end());
    argv.insert(argv.end(), {"gain", "-n", kPeakDb});
    Run(file, argv);
    // The stamp goes last: if the rename fails, no new stamp vouches for an output that was not
    // replaced.
    Publish(ogg, output);
    stamp.Store(stampFile);
}

void BakeSoxRecipe(const std::filesystem::path& source, const std::filesystem::path& output) {
    const std::string file = source.string();
    ContentStamp stamp;
    stamp.Add("sox");
    stamp.AddFile(source);
    const auto stampFile = output.string() + ".stamp";
    if (stamp.Matches(stampFile, {output})) return;

    std::filesystem::create_directories(output.parent_path());
    ScratchFolder scratch(output);
    std::istringstream lines(ReadAll(source));
    std::string line;
    std::vector<std::string> layers;
    int number = 0;
    while (std::getline(lines, line)) {
        // Skipped lines count too, so a fault names the line in the source, while layer files are
        // numbered by the layers made.
        ++number;
        std::istringstream words(line);
        std::vector<std::string> effects{std::istream_iterator<std::string>(words),
                                         std::istream_iterator<std::string>()};
        if (effects.empty() || effects[0][0] == '#') continue;
        const std::string layer = scratch / ("layer" + std::to_string(layers.size()) + ".wav");
        std::vector<std::string> argv{"sox", "-n", "-r", kSampleRate, "-c", "1", "-b", "16", layer};
        argv.insert(argv.end(), effects.begin(), effects.end());
        Run(file, argv, number);
        layers.push_back(layer);
    }
    if (layers.empty()) throw BakeError(file, "the recipe has no layer");

    const std::string ogg = scratch / "out.ogg";
    std::vector<std::string> argv{"sox"};
    // Mixing needs at least two inputs, so a lone layer goes through sox as a plain conversion.
    if (layers.size() > 1) argv.push_back("-m");
    for (const auto& layer : layers) {
        if (layers.size() > 1) argv.insert(argv.end(), {"-v", "1"});
        argv.push_back(layer);
    }
    argv.insert(argv.end(), {"-C", kOggQuality, ogg, "gain", "-n", kPeakDb});
    Run(file, argv);
    Publish(ogg, output);
    stamp.Store(stampFile);
}

}  // namespace bake
