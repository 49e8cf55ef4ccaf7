/*
 * Runs script lines one after another against the target and stops at the first that fails. Run
 * hands each line to Execute, which checks the words and calls the method for the verb; after that
 * Run judges the log and the labels. Node names are looked up by Resolve, and WaitHittable steps
 * the game with Frames until the node can be hit. Pointer events go to the input in window
 * coordinates, while the positions used here are on the canvas.
 */
#include "driver.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "driver_tuning.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "platform/tcp_connection.h"

namespace sr::drive {

namespace {

void Need(const ScriptLine& line, std::size_t words, const char* usage) {
    if (line.words.size() != words) throw Driver::Failure(fmt::format("usage: {}", usage));
}

}  // namespace

// _options is declared before _random, so the seed is read from the member after the move into it,
// and a given seed starts the same random sequence. The target is kept by reference and must
// outlive the driver.
Driver::Driver(Target& target, Options options)
    : _target(target), _options(std::move(options)), _random(_options.seed) {
    // Errors are only collected here; Run calls CheckLog once the command has finished.
    Log::Captured().Subscribe(_scope, [this](const LogLine& line) {
        if (line.level == LogLevel::Error) _errors.push_back(line.text);
    });
}

bool Driver::Run(const std::vector<ScriptLine>& lines) {
    for (const ScriptLine& line : lines) {
        try {
            Execute(line);
            CheckLog();
            CheckLabels();
        } catch (const std::exception& e) {
            std::cerr << "line " << line.number << ": " << line.text << "\n  failed: " << e.what() << "\n";
            std::cerr << "visible elements:\n" << Tree();
            const auto shot = _options.shotFolder / fmt::format("failure-line-{}.png", line.number);
            // The picture has its own try, so a screenshot that fails is reported beside the first
            // failure rather than escaping from Run.
            try {
                _target.SaveShot(shot);
                std::cerr << "screenshot: " << shot.string() << "\n";
            } catch (const std::exception& shotError) {
                std::cerr << "no screenshot: " << shotError.what() << "\n";
            }
            return false;
        }
    }
    return true;
}

void Driver::Execute(const ScriptLine& line) {
    const std::string& verb = line.words.front();
    const auto& w = line.words;
    if (verb == "tap") {
        Need(line, 2, "tap TARGET");
        Tap(w[1]);
    } else if (verb == "unfold") {
        Need(line, 2, "unfold COLUMN");
        Unfold(w[1]);
    } else if (verb == "hold") {
        Need(line, 3, "hold TARGET SECONDS");
        Hold(w[1], Number(w[2], "SECONDS"));
    } else if (verb == "drag") {
        Need(line, 4, "drag TARGET DX DY");
        Drag(w[1], static_cast<float>(Number(w[2], "DX")), static_cast<float>(Number(w[3], "DY")));
    } else if (verb == "type") {
        Need(line, 2, "type TEXT");
        Type(w[1]);
    } else if (verb == "wait") {
        Need(line, 2, "wait SECONDS");
        Wait(Number(w[1], "SECONDS"));
    } else if (verb == "start") {
        if (w.size() > 2 || (w.size() == 2 && w[1] != "keep")) throw Failure("usage: start [keep]");
        Start(w.size() == 2);
    } else if (verb == "tapthrough") {
        Need(line, 3, "tapthrough CATEGORY/NAME TARGET");
        TapThrough(w[1], w[2]);
    } else if (verb == "await") {
        if (w.size() != 2 && !(w.size() == 3 && w[2] == "hidden")) throw Failure("usage: await CATEGORY/NAME [hidden]");
        Await(w[1], w.size() == 3);
    } else if (verb == "tap-at") {
        Need(line, 4, "tap-at TARGET FX FY");
        TapAt(w[1], {static_cast<float>(Number(w[2], "FX")), static_cast<float>(Number(w[3], "FY"))});
    } else if (verb == "await-node") {
        if (w.size() != 2 && !(w.size() == 3 && w[2] == "hidden")) throw Failure("usage: await-node TARGET [hidden]");
        AwaitNode(w[1], w.size() == 3);
    } else if (verb == "expect") {
        if (w.size() == 3) {
            ExpectText(w[1], w[2]);
        } else if (w.size() == 4) {
            ExpectState(w[1], w[2], w[3]);
        } else {
            throw Failure("usage: expect TARGET TEXT | expect KEY OP VALUE");
        }
    } else if (verb == "expect-node") {
        Need(line, 5, "expect-node TARGET scale|width|sprite OP VALUE");
        ExpectNode(w[1], w[2], w[3], w[4]);
    } else if (verb == "expect-apart") {
        Need(line, 3, "expect-apart TARGET GROUP");
        ExpectApart(w[1], w[2]);
    } else if (verb == "expect-error") {
        Need(line, 2, "expect-error TEXT");
        // Only noted here; as Run checks the log after each line, this command has to stand before
        // the one whose error it covers.
        _expectedErrors.push_back(w[1]);
    } else if (verb == "shot") {
        Need(line, 2, "shot FILE.png");
        _target.SaveShot(_options.shotFolder / w[1]);
    } else if (verb == "tree") {
        Need(line, 1, "tree");
        std::cout << Tree() << std::flush;
    } else if (verb == "state") {
        Need(line, 1, "state");
        std::cout << _target.State().dump() << "\n" << std::flush;
    } else if (verb == "stats") {
        if (w.size() > 2) throw Failure("usage: stats [NAME]");
        Stats(w.size() == 2 ? w[1] : "");
    } else if (verb == "restart") {
        Need(line, 1, "restart");
        if (!_options.restart) throw Failure("this run cannot restart");
        // The restart below does not return, so the check Run makes after each line would not
        // happen; errors logged so far are judged first.
        CheckLog();
        _options.restart(line.number);
    } else if (verb == "server") {
        ServerSide* server = _target.Server();
        if (!server) throw Failure("this run has no server of its own to arrange");
        // RunServerCommand gets the words without the verb; its runtime_error becomes a Failure,
        // which is what Execute promises to throw.
        try {
            RunServerCommand({w.begin() + 1, w.end()}, *server);
        } catch (const std::runtime_error& error) {
            throw Failure(error.what());
        }
    } else if (verb == "follow") {
        if (w.size() > 2) throw Failure("usage: follow [STEP | CATEGORY/NAME]");
        Follow(w.size() == 2 ? w[1] : "Final");
    } else if (verb == "monkey") {
        if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && w[2] != "rough"))
            throw Failure("usage: monkey N [rough]");
        Monkey(static_cast<int>(Number(w[1], "N")), w.size() == 3);
    } else if (verb == "dribble") {
        if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) throw Failure("usage: dribble on|off");
        TcpConnection::Dribble(w[1] == "on");
    } else if (verb == "garble") {
        Need(line, 2, "garble N");
        Garble(static_cast<int>(Number(w[1], "N")));
    } else if (verb == "recover") {
        Need(line, 1, "recover");
        Recover();
    } else if (verb == "play") {
        PlayGoal goal;
        try {
            goal = ParsePlay({w.begin() + 1, w.end()});
        } catch (const std::runtime_error& error) {
            throw Failure(error.what());
        }
        Play(goal);
    } else if (verb == "expect-synced") {
        Need(line, 1, "expect-synced");
        ExpectSynced();
    } else {
        throw Failure(fmt::format("unknown command \"{}\"", verb));
    }
}

// --- Finding and hitting -----------------------------------------------------------------------------------------

Node* Driver::Resolve(const std::string& target) const {
    // "Name" or "Parent/Name": the last word names the node, the one before it its parent. A longer path names
    // the ancestors too ("PetShop/Panel/Close" is not the close of another window's panel); only when no node has
    // them all does the parent alone decide.
    if (Node* exact = ResolveIn(target, true)) return exact;
    // Both passes give the same answer for a target with fewer than two slashes. With more, a node
    // matching the whole path wins the first pass even while hidden, before a shown node that
    // matches only the parent is considered.
    return ResolveIn(target, false);
}

Node* Driver::ResolveIn(const std::string& target, bool wholePath) const {
    const auto slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string parent = slash == std::string::npos ? std::string() : target.substr(0, slash);
    // Compares the path from its last word upwards with each parent in turn, with no level
    // skipped. For PetShop/Panel/Close the parent must be Panel; with wholePath the next one up
    // must also be PetShop. What stands above that is not looked at.
    const auto parentMatches = [&parent, wholePath](const Node& node) {
        if (parent.empty()) return true;
        const Node* p = node.Parent();
        std::string_view rest = parent;
        for (;;) {
            if (!p) return false;
            const auto pslash = rest.rfind('/');
            const std::string_view word = pslash == std::string_view::npos ? rest : rest.substr(pslash + 1);
            if (p->Name() != word) return false;
            if (!wholePath || pslash == std::string_view::npos) return true;
            rest = rest.substr(0, pslash);
            p = p->Parent();
        }
    };
    Node* found = nullptr;
    // Kept as a fallback, so a caller can tell a hidden node from one that does not exist;
    // WaitHittable words its failure by that.
    Node* hidden = nullptr;
    Engine& engine = _target.GetEngine();
    const auto visit = [&](Node& node) {
        if (found) return false;
        if (node.Name() == name && parentMatches(node)) {
            if (Visible(node)) {
                found = &node;
                return false;
            }
            if (!hidden) hidden = &node;
        }
        return true;
    };
    for (const auto& scene : engine.Scenes()) {
        if (!scene->Active()) continue;
        for (const auto& root : scene->Roots()) root->Walk(visit);
    }
    return found ? found : hidden;
}

// The hit test at the centre must land on the node or something inside it, such as a child label;
// an ancestor or anything else in front means no. `point` is written only when the result is true.
bool Driver::Hittable(const Node& node, Vec2* point) const {
    if (!Visible(node)) return false;
    const Vec2 centre = node.WorldRect().Center();
    Node* hit = _target.GetEngine().GetInput().HitTest(centre);
    if (!hit || !(hit == &node || hit->IsDescendantOf(node))) return false;
    if (point) *point = centre;
    return true;
}

Vec2 Driver::WaitHittable(const std::string& target, double seconds) {
    // A finger taps what stands still: the target must be hittable on two frames running, at the same place.
    const int frames = static_cast<int>(std::ceil(seconds * kFrameRate));
    std::optional<Vec2> previous;
    for (int i = 0;; ++i) {
        Vec2 point;
        Node* node = Resolve(target);
        if (node && Hittable(*node, &point)) {
            // Compares with the look one frame earlier, not with the first, and allows a shift of
            // less than half a canvas unit.
            if (previous && glm::distance(*previous, point) < 0.5f) return point;
            previous = point;
        } else {
            previous.reset();
        }
        // Leaves before stepping, so the reasons below are worked out on the same frame as the
        // last look.
        if (i >= frames) break;
        Frames(1);
    }
    Node* node = Resolve(target);
    if (!node) throw Failure(fmt::format("no node \"{}\"", target));
    if (!Visible(*node)) throw Failure(fmt::format("\"{}\" is not visible", target));
    // Set here only if the last look could hit the target, so movement was what kept it from
    // passing; otherwise something lay over its centre or nothing took the hit there.
    if (previous) throw Failure(fmt::format("\"{}\" never stops moving", target));
    const Node* over = _target.GetEngine().GetInput().HitTest(node->WorldRect().Center());
    throw Failure(fmt::format("\"{}\" stays covered{}", target, over ? " by " + over->Path() : std::string()));
}

void Driver::Press(Vec2 canvas, bool down) {
    PointerEvent event;
    event.kind = down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up;
    event.position = _target.GetEngine().GetScreen().CanvasToWindow(canvas);
    _target.GetEngine().GetInput().Feed(event);
}

void Driver::MovePointer(Vec2 canvas) {
    PointerEvent event;
    event.kind = PointerEvent::Kind::Move;
    event.position = _target.GetEngine().GetScreen().CanvasToWindow(canvas);
    _target.GetEngine().GetInput().Feed(event);
}

// Each step advances the game by the fixed kFrame, so waits counted in frames are game time,
// whatever real time they take; the largest LastStepMs is kept for the figures.
void Driver::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        _target.Step(kFrame);
        _longestStepMs = std::max(_longestStepMs, _target.LastStepMs());
    }
}

// Gives ParseNumber's runtime_error as a Failure with the same message, so a bad number fails the
// line like a wrong word count does.
double Number(const std::string& word, const char* what) {
    try {
        return ParseNumber(word, what);
    } catch (const std::runtime_error& error) {
        throw Driver::Failure(error.what());
    }
}

}  // namespace sr::drive
