#include "engine/assets/assets.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <unordered_map>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "base/files.h"
#include "base/log.h"
#include "base/main_thread.h"
#include "engine/assets/asset_loader.h"
#include "engine/assets/asset_paths.h"
#include "engine/assets/pixel_decoder.h"
#include "engine/scene/screen.h"

namespace sr {

namespace {

constexpr const char* kAtlasFolder = "atlases/";
constexpr const char* kAtlasSuffix = ".atlas.json";
// Art is drawn for the canvas at full size; at this window scale or below half its pixels are never seen.
constexpr float kHalfDetailScale = 0.5f;
// A block this large or larger (decoded pages are megabytes) gets a mapping of its own, given back when freed.
constexpr int kLargeBlock = 256 * 1024;
// Threads that decode the atlases of the start at once when the first is wanted, leaving a core to the game; the
// screens being built wait for them, so their number sets how soon the first screen stands.
constexpr unsigned kPrefetchThreads = 8;
// Looks (one a frame) without a new claim after which a start that followed a record has settled: its screens are
// built, whether they wanted what the last start wanted or not.
constexpr int kRememberedQuietLooks = 90;
// Longest atlas name taken from the record of the last start; anything longer is not ours.
constexpr std::size_t kLongestAtlasName = 64;

// Where the atlases that the last start wanted are kept, one name a line in the order they were wanted; empty when
// starts are not remembered.
std::filesystem::path& StartRecord() {
    static std::filesystem::path file;
    return file;
}

/// The names in the record of the last start, or none when there is no record or it is not one of ours.
std::vector<std::string> ReadStartRecord() {
    if (StartRecord().empty()) return {};
    const auto text = ReadFile(StartRecord());
    if (!text) return {};
    std::vector<std::string> names;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        const bool plain = !line.empty() && line.size() <= kLongestAtlasName &&
                           std::all_of(line.begin(), line.end(),
                                       [](unsigned char c) { return std::islower(c) || std::isdigit(c) || c == '_'; });
        if (!plain) return {};
        if (std::find(names.begin(), names.end(), line) == names.end()) names.push_back(line);
    }
    return names;
}

/// What the loading thread reads for an atlas: its layout, each page's file and size as drawn, and the pages
/// decoded and ready for the card (none for an atlas whose pages load on demand).
struct AtlasFiles {
    struct PageSize {
        int width = 0;
        int height = 0;
    };
    AtlasLayout layout;
    std::vector<std::filesystem::path> files;
    std::vector<PageSize> drawn;
    std::vector<PixelImage> pages;
    std::string error;
};

// Read by the loading thread; set on the main thread before the first load.
std::atomic<int> pageReduction{1};

std::unordered_map<std::string, std::shared_ptr<const Atlas>>& Loaded() {
    static std::unordered_map<std::string, std::shared_ptr<const Atlas>> atlases;
    return atlases;
}

bool IsPictureFile(const std::string& address) {
    auto endsWith = [&](std::string_view suffix) {
        return address.size() >= suffix.size() &&
               std::equal(suffix.rbegin(), suffix.rend(), address.rbegin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    return endsWith(".png") || endsWith(".jpg") || endsWith(".jpeg");
}

/// A decoded page at the detail the window needs, premultiplied as the card takes it. Any thread.
PixelImage ReadyForCard(PixelImage pixels) {
    if (pageReduction.load(std::memory_order_relaxed) > 1) pixels = PixelDecoder::Halved(pixels);
    Texture::Premultiply(pixels);
    return pixels;
}

void ReadAtlasFiles(const std::string& name, AtlasFiles& files) {
    const auto metadata = AssetPaths::Resolve(kAtlasFolder + name + kAtlasSuffix);
    std::ifstream in(metadata, std::ios::binary);
    if (!in) {
        files.error = "no atlas \"" + name + "\" (" + metadata.string() + ")";
        return;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    files.layout = AtlasLayout::Parse(text, files.error);
    if (!files.error.empty()) {
        files.error = metadata.string() + ": " + files.error;
        return;
    }
    for (const auto& page : files.layout.pages) files.files.push_back(metadata.parent_path() / page);
    if (files.layout.pagesOnDemand) {
        for (const auto& file : files.files) {
            int width = 0, height = 0;
            if (!PixelDecoder::ReadPngSize(file, width, height, files.error)) return;
            files.drawn.push_back({width, height});
        }
        return;
    }
    // The pages after the first are decoded beside it, so that an atlas of several pages is read in the time of one.
    struct Decoded {
        PixelImage pixels;
        AtlasFiles::PageSize drawn;
        std::string error;
    };
    std::vector<Decoded> decoded(files.files.size());
    const auto decode = [&files, &decoded](std::size_t i) {
        PixelImage pixels = PixelDecoder::DecodeFile(files.files[i], decoded[i].error);
        if (pixels.Empty()) return;
        decoded[i].drawn = {pixels.width, pixels.height};
        decoded[i].pixels = ReadyForCard(std::move(pixels));
    };
    std::vector<std::thread> beside;
    for (std::size_t i = 1; i < decoded.size(); ++i) beside.emplace_back(decode, i);
    if (!decoded.empty()) decode(0);
    for (auto& thread : beside) thread.join();
    for (auto& page : decoded) {
        if (page.pixels.Empty()) {
            files.error = page.error;
            files.drawn.clear();
            files.pages.clear();
            return;
        }
        files.drawn.push_back(page.drawn);
        files.pages.push_back(std::move(page.pixels));
    }
}

/// Keeps the limit above which the allocator maps a block of its own where it is: left to itself it raises the
/// limit to the size of each such block freed, and from then on keeps pages in its heaps, which keep the memory
/// after the page is freed. Before the first load, on the main thread.
void KeepLargeBlocksApart() {
#if defined(__GLIBC__)
    static const bool once = mallopt(M_MMAP_THRESHOLD, kLargeBlock) != 0;
    (void)once;
#endif
}

/// Gives the memory of decoded pages back to the system once the loads have settled: the allocator keeps what
/// the loading thread freed for itself otherwise, and a page is many megabytes.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    if (AssetLoader::Working() == 0) malloc_trim(0);
#endif
}

/// One atlas page on its way to the card, behind the texture its sprites hold. Decoded pixels wait here for their
/// turn in the upload queue, one page a frame, unless the page is drawn first, which uploads it at once. A page
/// with no pixels (one loaded on demand) is decoded on the loading thread when it is first wanted; its sprites draw
/// as nothing until it is up.
class Page : public std::enable_shared_from_this<Page> {
public:
    static std::shared_ptr<Texture> Make(std::string name, std::filesystem::path file, AtlasFiles::PageSize drawn,
                                         PixelImage pixels) {
        auto page = std::make_shared<Page>();
        page->_file = std::move(file);
        page->_pixels = std::move(pixels);
        auto texture =
            Texture::Waiting(std::move(name), drawn.width, drawn.height, [page](bool now) { page->Want(now); });
        page->_texture = texture;
        if (!page->_pixels.Empty()) page->Queue();
        return texture;
    }

private:
    void Want(bool now) {
        if (!_pixels.Empty()) {
            if (now) Upload();
            return;
        }
        if (_loading || _failed) return;
        _loading = true;
        auto decoded = std::make_shared<PixelImage>();
        auto error = std::make_shared<std::string>();
        AssetLoader::Run(
            Loads(),
            [file = _file, decoded, error] { *decoded = ReadyForCard(PixelDecoder::DecodeFile(file, *error)); },
            [page = shared_from_this(), decoded, error] {
                page->_loading = false;
                if (decoded->Empty()) {
                    page->_failed = true;  // drawn every frame, it would read the file again each time
                    Log::Error("atlas page not loaded: {}", *error);
                    return;
                }
                page->_pixels = std::move(*decoded);
                page->Queue();
            });
    }

    void Queue() {
        if (_queued) return;
        _queued = true;
        Uploads().push_back(weak_from_this());
        if (Uploads().size() == 1) MainThread::Post(&UploadNext);
    }

    void Upload() {
        if (auto texture = _texture.lock()) texture->Fill(_pixels);
        _pixels = {};
    }

    /// Uploads the first page still waiting, and comes back in the next frame while more wait.
    static void UploadNext() {
        auto& queue = Uploads();
        while (!queue.empty()) {
            const auto page = queue.front().lock();
            queue.pop_front();
            if (!page) continue;
            page->_queued = false;
            if (page->_pixels.Empty()) continue;  // drawn, and so uploaded, while it waited
            page->Upload();
            break;
        }
        if (!queue.empty()) {
            MainThread::Post(&UploadNext);
        } else {
            ReturnFreedMemory();
        }
    }

    static std::deque<std::weak_ptr<Page>>& Uploads() {
        static std::deque<std::weak_ptr<Page>> queue;
        return queue;
    }

    static Scope& Loads() {
        static Scope loads;
        return loads;
    }

    std::filesystem::path _file;
    std::weak_ptr<Texture> _texture;
    PixelImage _pixels;
    bool _queued = false;
    bool _loading = false;
    bool _failed = false;
};

/// Decodes atlases side by side when the first one is wanted, since a screen being built asks for them one after
/// the other and would wait for each in turn. When starts are remembered and the last one left its record, only
/// the atlases it wanted are read, in the order it wanted them; otherwise all are. What the screens claim is
/// theirs. Once every remembered atlas is claimed, or once all is read and a while (a frame, without a record) has
/// gone by without a claim, the rest is dropped, so that an atlas nobody shows costs no memory, and it loads again
/// as usual when it is wanted later. When that while is over, the start has settled, and what it wanted is kept
/// for the next.
class Prefetch {
public:
    static Prefetch& Instance() {
        static Prefetch prefetch;
        return prefetch;
    }

    Prefetch() { (void)MainThread::PendingCount(); }  // the main thread's queue outlives this, which posts to it

    ~Prefetch() {
        {
            std::lock_guard lock(_mutex);
            _queue.clear();
        }
        for (auto& thread : _threads) thread.join();
    }

    /// Starts once, with `first` at the head of the queue.
    void Start(const std::string& first) {
        std::lock_guard lock(_mutex);
        if (_started) return;
        _started = true;
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& file : std::filesystem::directory_iterator(AssetPaths::Resolve(kAtlasFolder), ec)) {
            const std::string base = file.path().filename().string();
            const std::string_view suffix = kAtlasSuffix;
            if (base.size() > suffix.size() && base.ends_with(suffix))
                names.push_back(base.substr(0, base.size() - suffix.size()));
        }
        std::sort(names.begin(), names.end());
        _remembered = ReadStartRecord();
        if (!_remembered.empty()) {
            std::vector<std::string> wanted;
            for (const auto& name : _remembered) {
                if (std::binary_search(names.begin(), names.end(), name)) wanted.push_back(name);
            }
            names = std::move(wanted);
        }
        if (std::find(names.begin(), names.end(), first) == names.end()) names.push_back(first);
        std::stable_partition(names.begin(), names.end(), [&first](const std::string& n) { return n == first; });
        for (const auto& name : names) {
            if (FindAtlas(name)) continue;
            _entries[name];
            _queue.push_back(name);
        }
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned threads = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kPrefetchThreads);
        for (unsigned i = 0; i < threads; ++i) _threads.emplace_back([this] { Work(); });
        MainThread::Post([this] { DropWhenSettled(); });
    }

    /// The atlas's files when it was prefetched, waiting for them while they are being read; false when it was not
    /// (or not yet begun: the caller reads it then).
    bool Claim(const std::string& name, AtlasFiles& files) {
        std::unique_lock lock(_mutex);
        if (_started && !_settled && std::find(_wanted.begin(), _wanted.end(), name) == _wanted.end()) {
            _wanted.push_back(name);
            ++_claims;
        }
        auto it = _entries.find(name);
        if (it == _entries.end()) return false;
        if (it->second.state == State::Dropped) return false;
        if (it->second.state == State::Waiting) {
            _queue.erase(std::find(_queue.begin(), _queue.end(), name));
            _entries.erase(it);
            return false;
        }
        it->second.claimed = true;  // kept through a drop while this waits
        _done.wait(lock, [&] { return it->second.state == State::Done; });
        files = std::move(it->second.files);
        _entries.erase(it);
        return true;
    }

private:
    enum class State { Waiting, Working, Done, Dropped };
    struct Entry {
        State state = State::Waiting;
        bool claimed = false;
        AtlasFiles files;
    };

    static std::shared_ptr<const Atlas> FindAtlas(const std::string& name) { return Assets::FindAtlas(name); }

    /// Looks once a frame: when every atlas is read and a while went by without a claim, the screens being built
    /// have what they wanted.
    void DropWhenSettled() {
        std::vector<std::string> wanted;
        bool drop = false;
        {
            std::lock_guard lock(_mutex);
            const bool working = std::any_of(_entries.begin(), _entries.end(),
                                             [](const auto& entry) { return entry.second.state == State::Working; });
            const bool allClaimed =
                !_remembered.empty() && std::all_of(_remembered.begin(), _remembered.end(), [this](const auto& name) {
                    return std::find(_wanted.begin(), _wanted.end(), name) != _wanted.end();
                });
            _quietLooks = _claims > 0 ? 0 : _quietLooks + 1;
            _claims = 0;
            const int quietNeeded = _remembered.empty() ? 1 : kRememberedQuietLooks;
            const bool settled = _queue.empty() && !working && _quietLooks >= quietNeeded;
            // What a remembered start read ahead is all taken once it is claimed; what the start wants besides
            // is still noted for the next one until it settles.
            if (!_dropped && (settled || allClaimed)) {
                _dropped = drop = true;
                _queue.clear();
                for (auto it = _entries.begin(); it != _entries.end();) {
                    if (it->second.claimed) {
                        ++it;
                    } else if (it->second.state == State::Working) {
                        it->second.state = State::Dropped;
                        ++it;
                    } else {
                        it = _entries.erase(it);
                    }
                }
            }
            if (!settled) {
                MainThread::Post([this] { DropWhenSettled(); });
            } else {
                _settled = true;
                if (_wanted != _remembered) wanted = _wanted;
            }
        }
        if (drop) ReturnFreedMemory();
        if (!wanted.empty() && !StartRecord().empty()) {
            std::string text;
            for (const auto& name : wanted) text += name + "\n";
            if (const auto written = WriteFileAtomic(StartRecord(), text); !written.ok)
                Log::Warn("assets: the atlases of this start are not remembered: {}", written.error);
        }
    }

    void Work() {
        std::unique_lock lock(_mutex);
        while (!_queue.empty()) {
            const std::string name = _queue.front();
            _queue.pop_front();
            _entries[name].state = State::Working;
            lock.unlock();
            AtlasFiles files;
            ReadAtlasFiles(name, files);
            lock.lock();
            auto& entry = _entries[name];
            if (entry.state == State::Dropped) {
                _entries.erase(name);
                _done.notify_all();
                continue;
            }
            entry.files = std::move(files);
            entry.state = State::Done;
            _done.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _done;
    std::map<std::string, Entry> _entries;
    std::deque<std::string> _queue;
    std::vector<std::thread> _threads;
    bool _started = false;
    bool _settled = false;
    bool _dropped = false;
    int _claims = 0;                       // first claims since the last look
    int _quietLooks = 0;                   // looks in a row without a first claim
    std::vector<std::string> _remembered;  // what the last start wanted, in its order
    std::vector<std::string> _wanted;      // what this one wants, in its order
};

std::shared_ptr<const Atlas> Keep(const std::string& name, AtlasFiles& files) {
    auto& loaded = Loaded();
    if (auto it = loaded.find(name); it != loaded.end()) return it->second;
    std::vector<std::shared_ptr<Texture>> textures;
    for (std::size_t i = 0; i < files.files.size(); ++i) {
        textures.push_back(Page::Make(name + "_" + std::to_string(i), files.files[i], files.drawn.at(i),
                                      i < files.pages.size() ? std::move(files.pages[i]) : PixelImage{}));
    }
    files.pages = {};
    auto atlas = Atlas::Make(name, files.layout, textures);
    loaded.emplace(name, atlas);
    return atlas;
}

/// Splits "atlas/sprite"; false for an address of another form.
bool SplitSpriteAddress(const std::string& address, std::string& atlas, std::string& sprite) {
    const auto slash = address.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == address.size()) return false;
    atlas = address.substr(0, slash);
    sprite = address.substr(slash + 1);
    return true;
}

}  // namespace

void Assets::FitToWindow(Vec2 windowPixels) {
    Screen screen;
    screen.SetWindowSize(windowPixels);
    pageReduction.store(screen.Scale() <= kHalfDetailScale ? 2 : 1, std::memory_order_relaxed);
}

void Assets::RememberStartsIn(std::filesystem::path file) {
    StartRecord() = std::move(file);
}

int Assets::PageReduction() {
    return pageReduction.load(std::memory_order_relaxed);
}

std::shared_ptr<const Atlas> Assets::FindAtlas(const std::string& name) {
    const auto it = Loaded().find(name);
    return it == Loaded().end() ? nullptr : it->second;
}

std::shared_ptr<const Atlas> Assets::GetAtlas(const std::string& name) {
    if (auto atlas = FindAtlas(name)) return atlas;
    KeepLargeBlocksApart();
    AtlasFiles files;
    Prefetch::Instance().Start(name);
    if (!Prefetch::Instance().Claim(name, files)) ReadAtlasFiles(name, files);
    if (!files.error.empty()) return nullptr;
    return Keep(name, files);
}

void Assets::LoadAtlas(const std::string& name, Owner& owner,
                       std::function<void(const std::shared_ptr<const Atlas>&)> done, Failed failed) {
    KeepLargeBlocksApart();
    auto files = std::make_shared<AtlasFiles>();
    const bool loaded = FindAtlas(name) != nullptr;
    AssetLoader::Run(
        owner,
        [files, name, loaded] {
            if (!loaded && !Prefetch::Instance().Claim(name, *files)) ReadAtlasFiles(name, *files);
        },
        [files, name, done = std::move(done), failed = std::move(failed)] {
            if (!files->error.empty() && !FindAtlas(name)) {
                if (failed) failed(files->error);
                return;
            }
            const auto atlas = FindAtlas(name) ? FindAtlas(name) : Keep(name, *files);
            done(atlas);
        });
}

SpritePtr Assets::SpriteFromPixels(const PixelImage& pixels, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Texture::FromPixels(pixels, name);
    sprite->pixels = {0, 0, static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
    sprite->name = std::move(name);
    return sprite;
}

SpritePtr Assets::GetSprite(const std::string& address) {
    if (IsPictureFile(address)) {
        std::string error;
        const PixelImage pixels = PixelDecoder::DecodeFile(AssetPaths::Resolve(address), error);
        return pixels.Empty() ? nullptr : SpriteFromPixels(pixels, address);
    }
    std::string atlasName, spriteName;
    if (!SplitSpriteAddress(address, atlasName, spriteName)) return nullptr;
    const auto atlas = GetAtlas(atlasName);
    auto sprite = atlas ? atlas->Find(spriteName) : nullptr;
    if (sprite) sprite->texture->Want(false);
    return sprite;
}

void Assets::LoadSprite(const std::string& address, Owner& owner, std::function<void(const SpritePtr&)> done,
                        Failed failed) {
    if (IsPictureFile(address)) {
        AssetLoader::LoadPixels(
            address, owner,
            [address, done = std::move(done)](PixelImage& pixels) { done(SpriteFromPixels(pixels, address)); },
            std::move(failed));
        return;
    }
    std::string atlasName, spriteName;
    if (!SplitSpriteAddress(address, atlasName, spriteName)) {
        // Told at the next pump like any other ending, so callers see one way of failing.
        AssetLoader::Run(
            owner, [] {},
            [address, failed = std::move(failed)] {
                if (failed) failed("\"" + address + "\" is neither a picture file nor atlas/sprite");
            });
        return;
    }
    LoadAtlas(
        atlasName, owner,
        [spriteName, atlasName, done, failed](const std::shared_ptr<const Atlas>& atlas) {
            if (auto sprite = atlas->Find(spriteName)) {
                sprite->texture->Want(false);
                done(sprite);
            } else if (failed) {
                failed("atlas \"" + atlasName + "\" has no sprite \"" + spriteName + "\"");
            }
        },
        failed);
}

}  // namespace sr
