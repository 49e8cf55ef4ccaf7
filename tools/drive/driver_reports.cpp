// What the driver reports: frame figures, errors the game logged, text that does not fit, and the visible tree.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include <fmt/format.h>

#include "alloc_count.h"
#include "driver.h"
#include "driver_tuning.h"
#include "engine/engine.h"
#include "engine/widgets/label.h"

namespace sr::drive {

namespace {

// With 100 samples the 99th percentile falls on index lround(0.99 * 99) = 98, the second largest
// value, so one slow frame alone does not move it.
constexpr int kStatsFrames = 100;

// Takes its own copy, so sorting leaves the caller's samples in frame order. An even count
// averages the middle two: for 100 samples, sorted places 49 and 50. Dividing by 2.0 keeps the
// half of integer samples, so 3 and 4 give 3.5.
template <class T>
double Median(std::vector<T> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? static_cast<double>(values[mid]) : (values[mid - 1] + values[mid]) / 2.0;
}

// Picks the nearest sample by rank and does not interpolate. The share must lie between 0 and 1,
// or the index leaves the list.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(std::lround(share * static_cast<double>(values.size() - 1)))];
}

// The second field of statm is the resident size in pages, counted here as 4096 bytes each: 25600
// pages give 100 MB. Where the file cannot be read, both numbers stay 0 and so does the result.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

}  // namespace

// Measuring moves the game on: the 100 steps pass about 3.3 seconds of virtual time, and the
// script continues from there.
void Driver::Stats(const std::string& name) {
    Engine& engine = _target.GetEngine();
    std::vector<double> update, frame;
    std::vector<int> calls;
    std::vector<std::uint64_t> allocations;
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < kStatsFrames; ++i) {
        // The counter only grows in use here, so the difference around Step belongs to the update;
        // what drawing allocates is left out.
        const std::uint64_t before = sr::test::Allocations();
        _target.Step(kFrame);
        const std::uint64_t made = sr::test::Allocations() - before;
        const auto t0 = Clock::now();
        _target.Draw();
        // Finish is inside the timed span, so its wait counts towards the frame and not towards
        // the next step.
        _target.Finish();
        const double draw = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        allocations.push_back(made);
        update.push_back(_target.LastStepMs());
        frame.push_back(_target.LastStepMs() + draw);
        calls.push_back(_target.DrawCalls());
    }
    nlohmann::json stats = {
        {"update_ms", Median(update)},
        {"update_p99_ms", Percentile(update, 0.99)},
        {"frame_ms", Median(frame)},
        {"draw_calls", Median(calls)},
        {"allocations", Median(allocations)},
        {"longest_ms", _longestStepMs},
        {"nodes", engine.NodeCount()},
        {"subscriptions", Subscription::LiveCount()},
        {"rss_mb", std::round(ResidentMegabytes() * 10) / 10},
    };
    // These two times appear only once they are above zero, so a reader of the figures must cope
    // with a missing key. They are rounded to milliseconds: 1.23456 becomes 1.235.
    if (_launchSeconds > 0) stats["launch_s"] = std::round(_launchSeconds * 1000) / 1000;
    if (_settledSeconds > 0) stats["settled_s"] = std::round(_settledSeconds * 1000) / 1000;
    if (!name.empty()) stats["name"] = name;
    // The longest frame counts from here on again, so the next figures tell of what the script did next.
    _longestStepMs = 0;
    // One report is one line of JSON, flushed so that a program reading through a pipe gets it at
    // once.
    std::cout << stats.dump() << "\n" << std::flush;
}

// Pairs each logged error with an expected text that it contains. Expected texts that found no
// error stay in the list for a later check.
void Driver::CheckLog() {
    for (const std::string& error : _errors) {
        auto expected = std::find_if(_expectedErrors.begin(), _expectedErrors.end(), [&error](const std::string& text) {
            return error.find(text) != std::string::npos;
        });
        if (expected == _expectedErrors.end()) {
            // The message is built before the list that holds the text is cleared.
            Failure failure("the game logged an error: " + error);
            _errors.clear();
            throw failure;
        }
        // An expected text excuses one error only: if the same error is logged twice and expected
        // once, the second one fails the check.
        _expectedErrors.erase(expected);
    }
    _errors.clear();
}

void Driver::CheckLabels() const {
    std::vector<std::string> overflowing;
    const auto visit = [&overflowing](Node& node) {
        // Returning false here passes over a hidden or fully transparent node before its label is
        // asked for a layout.
        if (!Visible(node) || node.Alpha() <= 0) return false;
        const Label* label = node.Get<Label>();
        if (label && label->Enabled() && !label->Text().empty() && !label->Layout().fits) {
            const Vec2 box = node.Size();
            overflowing.push_back(fmt::format("{} \"{}\" in {:.0f}x{:.0f}", node.Path(), label->Text(), box.x, box.y));
        }
        return true;
    };
    Engine& engine = _target.GetEngine();
    for (const auto& scene : engine.Scenes()) {
        if (scene->Active()) {
            for (const auto& root : scene->Roots()) root->Walk(visit);
        }
    }
    if (overflowing.empty()) return;
    // Failing only after the whole walk lets one run name every label that overflows, each with
    // its path, text and box.
    std::string message = "text overflows its label even at the smallest size:";
    for (const std::string& one : overflowing) message += "\n    " + one;
    throw Failure(message);
}

// Transparent nodes are listed too, as only Visible decides here, unlike in CheckLabels. A node
// without a name gets no line, yet the visitor returns true for it just as for a named one.
std::string Driver::Tree() const {
    std::ostringstream out;
    const auto visit = [this, &out](Node& node) {
        if (!Visible(node)) return false;
        if (!node.Name().empty()) {
            const Rect r = node.WorldRect();
            out << fmt::format("{} [{:.0f},{:.0f} {:.0f}x{:.0f}]", node.Path(), r.x, r.y, r.width, r.height);
            // TextOf gives a button the text of its first label, so the same words can stand on
            // the button's line and again on the label's.
            if (const std::string text = _target.TextOf(node); !text.empty()) out << " \"" << text << "\"";
            out << "\n";
        }
        return true;
    };
    Engine& engine = _target.GetEngine();
    for (const auto& scene : engine.Scenes()) {
        if (scene->Active()) {
            for (const auto& root : scene->Roots()) root->Walk(visit);
        }
    }
    return out.str();
}

}  // namespace sr::drive
