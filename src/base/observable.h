#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/event.h"
#include "base/main_thread.h"
#include "base/reactive.h"

namespace sr {

/// The value of a stream whose values carry nothing but their moment.
struct Unit {
    friend bool operator==(Unit, Unit) { return true; }
};

/// The text of a stream's error.
[[nodiscard]] std::string ErrorMessage(const std::exception_ptr& error);
/// Logs an error that reached a subscriber without an error handler.
void ReportUnhandledError(const std::exception_ptr& error);

/// Where a stream delivers: values, then at most one error or completion, after which nothing more arrives.
/// Stopping it (the subscription was disposed) silences it at once, also in the middle of a delivery.
template <class T>
class Sink {
public:
    using Next = std::function<void(const T&)>;
    using Error = std::function<void(const std::exception_ptr&)>;
    using Complete = std::function<void()>;

    Sink(Next next, Error error, Complete complete)
        : _next(std::move(next)), _error(std::move(error)), _complete(std::move(complete)) {}

    void OnNext(const T& value) {
        if (_stopped) return;
        auto next = _next;  // the handler may stop this sink and so free its own closure
        if (next) next(value);
    }
    void OnError(const std::exception_ptr& error) {
        if (_stopped) return;
        _stopped = true;
        auto handler = std::move(_error);
        Clear();
        if (handler) {
            handler(error);
        } else {
            ReportUnhandledError(error);
        }
    }
    void OnComplete() {
        if (_stopped) return;
        _stopped = true;
        auto handler = std::move(_complete);
        Clear();
        if (handler) handler();
    }
    void Stop() {
        _stopped = true;
        Clear();
    }
    [[nodiscard]] bool Stopped() const { return _stopped; }

private:
    void Clear() {
        _next = nullptr;
        _error = nullptr;
        _complete = nullptr;
    }
    Next _next;
    Error _error;
    Complete _complete;
    bool _stopped = false;
};

/// A stream of values that a subscriber hears for as long as its owner lives. Observables are recipes: each
/// subscription runs the recipe anew (a timer per subscriber, for instance). Main thread only.
template <class T>
class Observable {
public:
    using SinkPtr = std::shared_ptr<Sink<T>>;
    using SubscribeFn = std::function<Subscription(Owner&, const SinkPtr&)>;

    explicit Observable(SubscribeFn subscribe) : _subscribe(std::move(subscribe)) {}

    /// Subscribes until `owner` ends or the handle is disposed. Values may arrive inside this call (a replaying
    /// source, `Just`). Without an error handler an error is logged.
    Subscription Subscribe(Owner& owner, typename Sink<T>::Next next, typename Sink<T>::Error error = {},
                           typename Sink<T>::Complete complete = {}) const {
        // A stream that has ended lets go of its owner at once, so a long-lived owner does not gather bindings.
        auto handle = std::make_shared<Subscription>();
        auto sink = std::make_shared<Sink<T>>(
            std::move(next),
            [error = std::move(error), handle](const std::exception_ptr& e) {
                if (error) {
                    error(e);
                } else {
                    ReportUnhandledError(e);
                }
                handle->Dispose();
            },
            [complete = std::move(complete), handle] {
                if (complete) complete();
                handle->Dispose();
            });
        Subscription upstream = _subscribe(owner, sink);
        *handle = Subscription::Make(owner, [sink, upstream]() mutable {
            sink->Stop();
            upstream.Dispose();
        });
        if (sink->Stopped()) handle->Dispose();  // ended inside the subscribe call
        return *handle;
    }

    /// Every raise of the event.
    static Observable From(const Event<T>& event) {
        const Event<T>* source = &event;
        return Observable([source](Owner& owner, const SinkPtr& sink) {
            return source->Subscribe(owner, [sink](const T& v) { sink->OnNext(v); });
        });
    }
    /// The current value of the reactive value, when it has one, then every change.
    static Observable From(const Reactive<T>& value) {
        const Reactive<T>* source = &value;
        return Observable([source](Owner& owner, const SinkPtr& sink) {
            return source->Subscribe(owner, [sink](const T& v) { sink->OnNext(v); });
        });
    }
    /// One value, inside the subscribe call, then completion.
    static Observable Just(T value) {
        return Observable([value = std::move(value)](Owner&, const SinkPtr& sink) {
            sink->OnNext(value);
            sink->OnComplete();
            return Subscription();
        });
    }
    /// An error, inside the subscribe call.
    static Observable Throw(std::exception_ptr error) {
        return Observable([error](Owner&, const SinkPtr& sink) {
            sink->OnError(error);
            return Subscription();
        });
    }

    /// Only the values that pass.
    Observable Filter(std::function<bool(const T&)> pass) const {
        return Observable([up = *this, pass = std::move(pass)](Owner& owner, const SinkPtr& sink) {
            return up.Forward(
                owner,
                [pass, sink](const T& v) {
                    if (pass(v)) sink->OnNext(v);
                },
                sink);
        });
    }

    /// Each value turned into another.
    template <class F, class U = std::decay_t<std::invoke_result_t<F, const T&>>>
    Observable<U> Map(F map) const {
        return Observable<U>([up = *this, map = std::move(map)](Owner& owner, const std::shared_ptr<Sink<U>>& sink) {
            return up.Forward(
                owner, [map, sink](const T& v) { sink->OnNext(map(v)); }, sink);
        });
    }

    /// The first value (that passes), then completion; the source is left at once, also when the value arrives
    /// inside the subscribe call.
    Observable First(std::function<bool(const T&)> pass = {}) const {
        return Observable([up = *this, pass = std::move(pass)](Owner& owner, const SinkPtr& sink) {
            struct State {
                Subscription upstream;
                bool done = false;
            };
            auto state = std::make_shared<State>();
            auto inner = std::make_shared<Sink<T>>(
                [state, sink, pass](const T& v) {
                    if (state->done || (pass && !pass(v))) return;
                    state->done = true;
                    state->upstream.Dispose();
                    sink->OnNext(v);
                    sink->OnComplete();
                },
                [state, sink](const std::exception_ptr& e) {
                    state->done = true;
                    sink->OnError(e);
                },
                [state, sink] {
                    state->done = true;
                    sink->OnComplete();
                });
            state->upstream = up._subscribe(owner, inner);
            if (state->done) state->upstream.Dispose();
            return state->upstream;
        });
    }

    /// Each value (and the completion) `delay` later, each on its own timer; errors pass at once.
    Observable Delay(Seconds delay, TimeKind kind = TimeKind::Game) const {
        return Observable([up = *this, delay, kind](Owner& owner, const SinkPtr& sink) {
            auto timers = std::make_shared<Scope>();  // ends the pending values with the subscription
            Subscription upstream =
                up._subscribe(owner, std::make_shared<Sink<T>>(
                                         [timers, sink, delay, kind](const T& v) {
                                             MainThread::After(
                                                 *timers, delay, [sink, v] { sink->OnNext(v); }, kind);
                                         },
                                         [sink](const std::exception_ptr& e) { sink->OnError(e); },
                                         [timers, sink, delay, kind] {
                                             MainThread::After(
                                                 *timers, delay, [sink] { sink->OnComplete(); }, kind);
                                         }));
            return Subscription::Make(owner, [timers, upstream]() mutable {
                upstream.Dispose();
                timers->EndAll();
            });
        });
    }

    /// Turns an error into a last value (`recover` returns one) or swallows it (returns none), then completes.
    Observable Catch(std::function<std::optional<T>(const std::exception_ptr&)> recover) const {
        return Observable([up = *this, recover = std::move(recover)](Owner& owner, const SinkPtr& sink) {
            return up._subscribe(owner, std::make_shared<Sink<T>>([sink](const T& v) { sink->OnNext(v); },
                                                                  [sink, recover](const std::exception_ptr& e) {
                                                                      if (auto v = recover(e)) sink->OnNext(*v);
                                                                      sink->OnComplete();
                                                                  },
                                                                  [sink] { sink->OnComplete(); }));
        });
    }

private:
    template <class U>
    friend class Observable;

    // Subscribes upstream with `onNext` and passes errors and completion on to `sink`.
    template <class S>
    Subscription Forward(Owner& owner, std::function<void(const T&)> onNext, const S& sink) const {
        return _subscribe(owner, std::make_shared<Sink<T>>(
                                     std::move(onNext), [sink](const std::exception_ptr& e) { sink->OnError(e); },
                                     [sink] { sink->OnComplete(); }));
    }

    SubscribeFn _subscribe;
};

/// One value `delay` from now, then completion.
[[nodiscard]] Observable<Unit> Timer(Seconds delay, TimeKind kind = TimeKind::Game);
/// 0, 1, 2 ... every `period`, the first one period from now.
[[nodiscard]] Observable<std::int64_t> Interval(Seconds period, TimeKind kind = TimeKind::Game);

/// One value once each source has given at least one value (not necessarily at the same time), then completion.
/// Sources that already hold one count at once, so this may fire inside the subscribe call.
template <class T>
[[nodiscard]] Observable<Unit> EachSeenOnce(std::vector<Observable<T>> sources) {
    return Observable<Unit>([sources = std::move(sources)](Owner& owner, const std::shared_ptr<Sink<Unit>>& sink) {
        struct State {
            std::vector<bool> seen;
            std::size_t missing = 0;
            std::vector<Subscription> upstream;
            bool done = false;
            void Leave() {
                for (auto& s : upstream) s.Dispose();
            }
        };
        auto state = std::make_shared<State>();
        state->seen.assign(sources.size(), false);
        state->missing = sources.size();
        if (sources.empty()) {
            sink->OnNext(Unit{});
            sink->OnComplete();
            return Subscription();
        }
        for (std::size_t i = 0; i < sources.size() && !state->done; ++i) {
            state->upstream.push_back(sources[i].Subscribe(
                owner,
                [state, sink, i](const T&) {
                    if (state->done || state->seen[i]) return;
                    state->seen[i] = true;
                    if (--state->missing > 0) return;
                    state->done = true;
                    state->Leave();
                    sink->OnNext(Unit{});
                    sink->OnComplete();
                },
                [state, sink](const std::exception_ptr& e) {
                    state->done = true;
                    state->Leave();
                    sink->OnError(e);
                }));
        }
        if (state->done) state->Leave();
        return Subscription::Make(owner, [state] { state->Leave(); });
    });
}

/// A stream fed by hand. With `replayLast` a late subscriber first hears the last value, and the end (error or
/// completion) is kept for every later subscriber too: an answer known at once still reaches a caller who
/// subscribes afterwards.
template <class T>
class Subject {
public:
    explicit Subject(bool replayLast = false) : _impl(std::make_shared<Impl>()) { _impl->replay = replayLast; }

    void OnNext(const T& value) {
        if (_impl->ended) return;
        if (_impl->replay) _impl->last = value;
        _impl->values.Raise(value);
    }
    void OnError(const std::exception_ptr& error) {
        if (_impl->ended) return;
        _impl->ended = true;
        _impl->error = error;
        _impl->ends.Raise();
    }
    void OnComplete() {
        if (_impl->ended) return;
        _impl->ended = true;
        _impl->ends.Raise();
    }

    [[nodiscard]] Observable<T> AsObservable() const {
        std::weak_ptr<Impl> weak = _impl;
        std::shared_ptr<Impl> keep = _impl->replay ? _impl : nullptr;  // a replaying subject outlives its feeder
        return Observable<T>([weak, keep](Owner& owner, const std::shared_ptr<Sink<T>>& sink) {
            auto impl = weak.lock();
            if (!impl) {
                sink->OnComplete();
                return Subscription();
            }
            if (impl->last) sink->OnNext(*impl->last);
            if (impl->ended) {
                End(*impl, sink);
                return Subscription();
            }
            Subscription values = impl->values.Subscribe(owner, [sink](const T& v) { sink->OnNext(v); });
            std::weak_ptr<Impl> w = impl;
            Subscription ends = impl->ends.Subscribe(owner, [sink, w] {
                if (auto i = w.lock()) End(*i, sink);
            });
            return Subscription::Make(owner, [values, ends]() mutable {
                values.Dispose();
                ends.Dispose();
            });
        });
    }

private:
    struct Impl {
        bool replay = false;
        bool ended = false;
        std::optional<T> last;
        std::exception_ptr error;
        Event<T> values;
        Event<> ends;
    };
    static void End(const Impl& impl, const std::shared_ptr<Sink<T>>& sink) {
        if (impl.error) {
            sink->OnError(impl.error);
        } else {
            sink->OnComplete();
        }
    }
    std::shared_ptr<Impl> _impl;
};

}  // namespace sr
