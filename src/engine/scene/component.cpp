/*
 * Passes a component's timers, routines and destruction on to the engine, with the component
 * itself as their owner. The engine is reached through the node, so the timer calls and
 * StopRoutines need an attached component. Describe, SetEnabled, Destroy and Run also cope with
 * having no node.
 */
#include "engine/scene/component.h"

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <cxxabi.h>

#include "engine/engine.h"
#include "engine/scene/fault.h"

namespace sr {

Component::~Component() = default;

std::string Component::Describe() const {
    int status = 0;
    // The demangler returns a buffer from malloc, so the pointer frees it with std::free. If
    // demangling fails, the raw type name is used.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), &std::free);
    std::string type = status == 0 && name ? name.get() : typeid(*this).name();
    if (type.starts_with("sr::")) type.erase(0, 4);
    return type + " on " + (_node ? _node->Path() : std::string("nothing"));
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Without a node only the flag changes, as there is no engine to tell.
    if (_node) GetEngine().ComponentEnabledChanged(*this);
}

void Component::Destroy() {
    // The flag lets a component into the destroy queue only once, however often this is called.
    if (_destroyPending || !_node) return;
    _destroyPending = true;
    GetEngine().QueueDestroy(*this);
}

TimerHandle Component::After(std::string name, Seconds delay, std::function<void()> call) {
    return GetEngine().GetTimers().After(*this, std::move(name), delay, std::move(call));
}

TimerHandle Component::Every(std::string name, Seconds delay, Seconds period, std::function<void()> call) {
    return GetEngine().GetTimers().Every(*this, std::move(name), delay, period, std::move(call));
}

TimerHandle Component::AfterRealtime(std::string name, Seconds delay, std::function<void()> call) {
    return GetEngine().GetTimers().AfterRealtime(*this, std::move(name), delay, std::move(call));
}

TimerHandle Component::EveryFrames(int frames, std::function<void()> call) {
    return GetEngine().GetTimers().EveryFrames(*this, frames, std::move(call));
}

void Component::Cancel(std::string_view name) {
    GetEngine().GetTimers().Cancel(*this, name);
}

void Component::CancelAll() {
    GetEngine().GetTimers().CancelAll(*this);
}

bool Component::Pending(std::string_view name) const {
    return GetEngine().GetTimers().Pending(*this, name);
}

RoutineHandle Component::Run(Routine routine) {
    // The component's own enabled flag is not tested: a disabled component on an active node can
    // still start a routine. A refusal returns an empty handle.
    if (!_node || !_node->ActiveInHierarchy() || _destroyPending) {
        Faults::Report(Describe() + ".Run", "a routine cannot start on an inactive or destroyed node");
        return {};
    }
    return GetEngine().GetRoutines().Start(*this, std::move(routine), Describe());
}

void Component::StopRoutines() {
    GetEngine().GetRoutines().StopAll(*this);
}

}  // namespace sr
