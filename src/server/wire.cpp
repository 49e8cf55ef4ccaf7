#include "server/wire.h"

#include <algorithm>

namespace sr::server::wire {
namespace {

// Proto3 wire types.
constexpr int kVarint = 0;
constexpr int kBytes = 2;

class Writer {
public:
    void Varint(std::uint64_t v) {
        while (v >= 0x80) {
            _out.push_back(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        _out.push_back(static_cast<std::uint8_t>(v));
    }
    void Tag(int field, int type) { Varint((static_cast<std::uint64_t>(field) << 3) | static_cast<unsigned>(type)); }
    // Proto3 leaves default values out.
    void Int(int field, std::int64_t v) {
        if (v == 0) return;
        Tag(field, kVarint);
        Varint(static_cast<std::uint64_t>(v));
    }
    void Bool(int field, bool v) { Int(field, v ? 1 : 0); }
    void Text(int field, const std::string& v, bool always = false) {
        if (v.empty() && !always) return;
        Tag(field, kBytes);
        Varint(v.size());
        _out.insert(_out.end(), v.begin(), v.end());
    }
    void Message(int field, const Bytes& v) {
        Tag(field, kBytes);
        Varint(v.size());
        _out.insert(_out.end(), v.begin(), v.end());
    }
    Bytes Take() { return std::move(_out); }

private:
    Bytes _out;
};

/// Walks the fields of one message; an unknown field is skipped, a truncated one stops the walk as a failure.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> in) : _in(in) {}

    bool Next(int& field, int& type) {
        if (_at >= _in.size()) return false;
        std::uint64_t key = 0;
        if (!Varint(key) || key >> 3 == 0 || key >> 3 > 0x1FFFFFFF) return Fail();
        field = static_cast<int>(key >> 3);
        type = static_cast<int>(key & 7);
        return true;
    }
    bool Varint(std::uint64_t& v) {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (_at >= _in.size()) return Fail();
            const std::uint8_t b = _in[_at++];
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return true;
        }
        return Fail();
    }
    bool Text(std::string& v) {
        std::uint64_t size = 0;
        if (!Varint(size) || size > _in.size() - _at) return Fail();
        v.assign(_in.begin() + static_cast<std::ptrdiff_t>(_at), _in.begin() + static_cast<std::ptrdiff_t>(_at + size));
        _at += size;
        return true;
    }
    bool Skip(int type) {
        std::uint64_t v = 0;
        std::string ignored;
        switch (type) {
            case kVarint: return Varint(v);
            case kBytes: return Text(ignored);
            case 1: return Advance(8);
            case 5: return Advance(4);
            default: return Fail();
        }
    }
    [[nodiscard]] bool Failed() const { return _failed; }

private:
    bool Advance(std::size_t n) {
        if (n > _in.size() - _at) return Fail();
        _at += n;
        return true;
    }
    bool Fail() {
        _failed = true;
        return false;
    }
    std::span<const std::uint8_t> _in;
    std::size_t _at = 0;
    bool _failed = false;
};

}  // namespace

Bytes GameProfile(const PlayerState& s, const EnergyRefill& refill, TimePoint now) {
    (void)refill;
    Writer w;
    w.Int(1, s.energy);
    w.Int(2, s.energyLimit);
    w.Int(3, s.money);
    w.Int(5, s.shields);
    w.Int(6, TimeIntoPeriod(s, now).count());
    for (const auto& article : s.purchaseArticles) w.Text(7, article, true);
    for (const auto& chest : s.chests) w.Text(9, chest, true);
    w.Text(12, s.tutorial);
    w.Int(13, s.league);
    w.Bool(17, s.inTutorial);
    w.Bool(18, s.inMainTutorial);
    w.Int(19, s.points);
    return w.Take();
}

Bytes Profile(const PlayerState& s) {
    Writer w;
    w.Int(1, s.id);
    w.Text(2, s.socialId);
    w.Int(3, s.lastTimeMs);
    w.Text(4, s.avatar);
    w.Int(5, s.shields);
    w.Int(6, s.money);
    w.Text(7, s.name);
    w.Int(8, s.league);
    w.Int(9, s.points);
    return w.Take();
}

Bytes Storage(const StorageData& data) {
    Writer w;
    w.Text(1, data.key);
    w.Text(2, data.value);
    return w.Take();
}

Bytes PushSettings(const std::vector<std::string>& disabled) {
    Writer w;
    for (const auto& kind : disabled) w.Text(1, kind, true);
    return w.Take();
}

Bytes InviteFriends(const std::vector<std::int64_t>& friends) {
    Writer packed;
    for (auto id : friends) packed.Varint(static_cast<std::uint64_t>(id));
    Writer w;
    if (!friends.empty()) w.Message(1, packed.Take());
    return w.Take();
}

Bytes Result(int request, int code, const ResultParams& params) {
    Writer w;
    w.Int(1, request);
    w.Int(2, code);
    for (const auto& [name, value] : params) {
        Writer param;
        param.Text(1, name);
        param.Text(2, value);
        w.Message(3, param.Take());
    }
    return w.Take();
}

std::optional<StorageData> ParseStorage(std::span<const std::uint8_t> body) {
    Reader r(body);
    StorageData data;
    int field = 0, type = 0;
    while (r.Next(field, type)) {
        const bool ok = field == 1 && type == kBytes   ? r.Text(data.key)
                        : field == 2 && type == kBytes ? r.Text(data.value)
                                                       : r.Skip(type);
        if (!ok) break;
    }
    if (r.Failed()) return std::nullopt;
    return data;
}

std::optional<std::vector<std::string>> ParsePushSettings(std::span<const std::uint8_t> body) {
    Reader r(body);
    std::vector<std::string> disabled;
    int field = 0, type = 0;
    while (r.Next(field, type)) {
        bool ok = false;
        if (field == 1 && type == kBytes) {
            std::string kind;
            ok = r.Text(kind);
            if (ok && std::find(disabled.begin(), disabled.end(), kind) == disabled.end()) disabled.push_back(kind);
        } else {
            ok = r.Skip(type);
        }
        if (!ok) break;
    }
    if (r.Failed()) return std::nullopt;
    return disabled;
}

std::optional<ChangeProfile> ParseChangeProfile(std::span<const std::uint8_t> body) {
    Reader r(body);
    ChangeProfile change;
    int field = 0, type = 0;
    while (r.Next(field, type)) {
        bool ok = false;
        std::uint64_t flag = 0;
        if (field == 1 && type == kBytes) {
            ok = r.Text(change.avatar);
        } else if (field == 2 && type == kBytes) {
            ok = r.Text(change.name);
        } else if (field == 3 && type == kVarint) {
            ok = r.Varint(flag);
            change.fbLogout = flag != 0;
        } else {
            ok = r.Skip(type);
        }
        if (!ok) break;
    }
    if (r.Failed()) return std::nullopt;
    return change;
}

}  // namespace sr::server::wire
