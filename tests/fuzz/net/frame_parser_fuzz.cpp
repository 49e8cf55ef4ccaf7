// Server bytes, split into reads at places the input chooses, through the frame cutter, every opcode's handling
// and the library's message readers. Malformed input may be refused with FrameError; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>

#include "net/core_messages.h"
#include "net/proto_parser.h"

namespace {

void Swallow(const std::function<void()>& run) {
    try {
        run();
    } catch (const Corvex::FrameError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::deque<std::function<void()>> queued;
    Corvex::ProtoParser parser{[&](std::function<void()> action) { queued.push_back(std::move(action)); }};
    sr::Scope scope;
    parser.OnSessionMessage.Subscribe(scope, [](int, const Corvex::Bytes& body) {
        const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
        Swallow([&] { (void)Corvex::Wire::Result::Parse(text); });
        Swallow([&] { (void)Corvex::Wire::StorageData::Parse(text); });
        Swallow([&] { (void)Corvex::Wire::ChannelMessage::Parse(text); });
        Swallow([&] { (void)Corvex::Wire::ObjectEvent::Parse(text); });
    });
    // The first byte picks the read size, so the same stream is also tried in many splits.
    const std::size_t step = 1 + data[0] % 64;
    for (std::size_t at = 1; at < size; at += step) parser.Receive(data + at, std::min(step, size - at));
    while (!queued.empty()) {
        auto action = std::move(queued.front());
        queued.pop_front();
        Swallow(action);
    }
    return 0;
}
