/*
 * Supplies the time-based streams, built on the main thread's timers, and turns stream errors into
 * text for the log.
 */
#include "base/observable.h"

#include "base/log.h"

namespace sr {

std::string ErrorMessage(const std::exception_ptr& error) {
    if (!error) return "no error";
    // An exception_ptr cannot be inspected directly; rethrowing it is the way to reach its
    // message.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown error";
    }
}

void ReportUnhandledError(const std::exception_ptr& error) {
    Log::Error("a stream ended with an error nobody handles: {}", ErrorMessage(error));
}

Observable<Unit> Timer(Seconds delay, TimeKind kind) {
    return Observable<Unit>([delay, kind](Owner& owner, const std::shared_ptr<Sink<Unit>>& sink) {
        return MainThread::After(
            owner, delay,
            [sink] {
                sink->OnNext(Unit{});
                sink->OnComplete();
            },
            kind);
    });
}

Observable<std::int64_t> Interval(Seconds period, TimeKind kind) {
    return Observable<std::int64_t>([period, kind](Owner& owner, const std::shared_ptr<Sink<std::int64_t>>& sink) {
        // Created per subscription, so each subscriber counts from 0, and held by pointer so the
        // count survives when the timer copies its callback before a call.
        auto count = std::make_shared<std::int64_t>(0);
        return MainThread::Every(
            owner, period, [sink, count] { sink->OnNext((*count)++); }, kind);
    });
}

}  // namespace sr
