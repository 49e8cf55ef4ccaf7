#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "base/event.h"
#include "base/lifetime.h"

namespace sr {

/// What an `AssetsCache` tells its streams: a load of `key` ended with `value`, or failed with `error`.
template <class T>
struct AssetUpdate {
    std::string key;
    std::optional<T> value;
    std::string error;
};

/// The answer of `AssetsCache::Get`: the asset of one address, now when it is loaded, else when its load ends.
/// It stays open and also hears later loads of that address. A failed load reaches `onError`.
template <class T>
class AssetStream {
public:
    using Updates = Command<AssetUpdate<T>>;

    AssetStream(std::string key, std::optional<T> now, std::shared_ptr<const Updates> updates)
        : _key(std::move(key)), _now(std::move(now)), _update(std::move(updates)) {}

    Subscription Subscribe(Owner& owner, std::function<void(const T&)> onValue,
                           std::function<void(const std::string&)> onError = {}) const {
        auto subscription = _update->Subscribe(owner, [key = _key, onValue, onError](const AssetUpdate<T>& update) {
            if (update.key != key) return;
            if (update.value) {
                onValue(*update.value);
            } else if (onError) {
                onError(update.error);
            }
        });
        if (_now) onValue(*_now);
        return subscription;
    }

private:
    std::string _key;
    std::optional<T> _now;
    std::shared_ptr<const Updates> _update;
};

/// Assets loaded by address and kept for a while. Each read of an entry extends its life by its span; `Flush`
/// drops what has run out. A failed load drops its entry and tells every waiter, so a later `Get` tries again.
template <class T>
class AssetsCache {
public:
    using Clock = std::chrono::system_clock;
    using Failed = std::function<void(const std::string&)>;
    /// Starts loading an address; must answer through `done` or `failed`, never inside the call.
    using Loader = std::function<void(const std::string&, Owner&, std::function<void(const T&)>, Failed)>;

    explicit AssetsCache(Loader loader, std::function<Clock::time_point()> now = &Clock::now)
        : _loader(std::move(loader)), _now(std::move(now)), _update(std::make_shared<Updates>()) {}

    /// The span given to assets that `Get` loads.
    Clock::duration ExpirationTime = std::chrono::minutes(1);

    AssetStream<T> Get(const std::string& address) {
        if (auto it = _cacheItems.find(address); it != _cacheItems.end()) {
            if (it->second) {
                it->second->Refresh(_now());
                return {address, it->second->value, _update};
            }
            return {address, std::nullopt, _update};
        }
        _cacheItems.emplace(address, std::nullopt);
        _loader(
            address, _loads,
            [this, address](const T& value) {
                _cacheItems.insert_or_assign(address, CacheItem(value, ExpirationTime, _now()));
                _update->Execute(AssetUpdate<T>{address, value, {}});
            },
            [this, address](const std::string& error) {
                _cacheItems.erase(address);
                _update->Execute(AssetUpdate<T>{address, std::nullopt, error});
            });
        return {address, std::nullopt, _update};
    }

    /// True for a loaded address and for one still loading.
    [[nodiscard]] bool ContainsKey(const std::string& address) const { return _cacheItems.contains(address); }

    void Add(const std::string& address, T value, Clock::duration span) {
        _cacheItems.insert_or_assign(address, CacheItem(std::move(value), span, _now()));
    }

    /// Drops every loaded entry whose time is up; loads still under way stay.
    void Flush() {
        const auto now = _now();
        std::erase_if(_cacheItems, [now](const auto& entry) { return entry.second && entry.second->expireAt <= now; });
    }

private:
    using Updates = Command<AssetUpdate<T>>;

    // An entry's life slides by its own span at each read.
    class CacheItem {
    public:
        CacheItem(T v, Clock::duration span, Clock::time_point now) : value(std::move(v)), _timeSpan(span) {
            Refresh(now);
        }
        void Refresh(Clock::time_point now) { expireAt = now + _timeSpan; }
        T value;
        Clock::time_point expireAt;

    private:
        Clock::duration _timeSpan;
    };

    Loader _loader;
    std::function<Clock::time_point()> _now;
    std::unordered_map<std::string, std::optional<CacheItem>> _cacheItems;
    std::shared_ptr<Updates> _update;
    // Ends the loads still under way when the cache goes, so none reaches a cache that is gone.
    Scope _loads;
};

}  // namespace sr
