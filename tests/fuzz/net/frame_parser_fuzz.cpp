// Server bytes, split into reads at places the input chooses, through the frame cutter, every opcode's handling
// and the library's message readers. Malformed input may be refused with FrameError or ProtocolError; nothing
// else may happen.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>

#include "net/proto_parser.h"
#include "protocol/core.pb.h"

namespace {

void Swallow(const std::function<void()>& run) {
    try {
        run();
    } catch (const Corvex::FrameError&) {
    } catch (const sr::protocol::ProtocolError&) {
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
        Swallow([&] { (void)Corvex::Protocol::Result::Parse(text); });
        Swallow([&] { (void)Corvex::Protocol::StorageData::Parse(text); });
        Swallow([&] { (void)Corvex::Protocol::ChannelMessage::Parse(text); });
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
