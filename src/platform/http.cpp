#include "platform/http.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <random>
#include <thread>

#include <curl/curl.h>
#include <unistd.h>

#include "base/main_thread.h"
#include "platform/traffic.h"

namespace sr {

namespace {

constexpr long kMaxRedirects = 5;
constexpr long kConnectTimeoutMs = 10000;
constexpr int kPollTimeoutMs = 1000;
constexpr auto kDownloadTimeout = std::chrono::minutes(5);
constexpr const char* kAcceptedPacking = "gzip, deflate";

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

// One transfer: the easy handle and everything its callbacks fill.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpRequest request;
    HttpResponse response;
    std::function<void(HttpResponse)> finish;
    std::shared_ptr<std::atomic<bool>> cancelled;
    std::filesystem::path file;  // empty unless downloading
    std::filesystem::path partial;
    std::FILE* out = nullptr;

    ~Transfer() {
        if (out) std::fclose(out);
        if (!partial.empty()) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
        }
        curl_slist_free_all(headerList);
        if (easy) curl_easy_cleanup(easy);
    }
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer.out) return std::fwrite(data, 1, bytes, transfer.out);
    transfer.response.body.append(data, bytes);
    return bytes;
}

size_t WriteHeader(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    // A redirect or a 100-continue brings a new status line: only the last block of headers counts.
    if (line.starts_with("HTTP/")) {
        transfer.response.headers.Clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        transfer.response.headers.Add(std::string(Trim(line.substr(0, colon))),
                                      std::string(Trim(line.substr(colon + 1))));
    }
    return size * count;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& transfer = *static_cast<Transfer*>(user);
    return transfer.cancelled && transfer.cancelled->load() ? 1 : 0;
}

void Configure(Transfer& transfer) {
    CURL* easy = transfer.easy;
    const HttpRequest& request = transfer.request;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    // Answers come packed the cheap way: the slowest packing there is costs a server more time than it saves on
    // the wire, and the configuration at every start waits for it.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, kAcceptedPacking);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    for (const auto& [name, value] : request.headers) {
        std::string line = name;
        line += ": ";
        line += value;
        transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
    }
    if (transfer.headerList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);
    if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else if (request.method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
}

// Fills status and error once curl has finished with the transfer.
void Conclude(Transfer& transfer, CURLcode code) {
    auto& response = transfer.response;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (code == CURLE_OPERATION_TIMEDOUT) {
        response.error = "timed out";
    } else if (code != CURLE_OK) {
        response.error = curl_easy_strerror(code);
    } else if (!((response.status >= 200 && response.status < 300) || response.status == 304)) {
        response.error = "HTTP status " + std::to_string(response.status);
    }
    if (transfer.out) {
        const bool written = std::fflush(transfer.out) == 0 && ::fsync(::fileno(transfer.out)) == 0;
        std::fclose(transfer.out);
        transfer.out = nullptr;
        if (response.error.empty() && !written) response.error = "cannot write " + transfer.file.string();
        if (response.error.empty() && response.status != 304) {
            std::error_code error;
            std::filesystem::rename(transfer.partial, transfer.file, error);
            if (error) {
                response.error = "cannot place " + transfer.file.string() + ": " + error.message();
            } else {
                transfer.partial.clear();
            }
        }
    }
}

std::filesystem::path PartialName(const std::filesystem::path& file) {
    static std::mutex mutex;
    static std::mt19937_64 random{std::random_device{}()};
    std::lock_guard lock(mutex);
    return file.parent_path() / ("." + file.filename().string() + "." + std::to_string(random()) + ".part");
}

// Binds the transfer to its owner and makes the hand-over of its answer to the main thread. The owner's end
// marks the transfer abandoned; the worker then stops it and the answer is dropped.
std::function<void(HttpResponse)> BindAnswer(Owner& owner, const Dispatch& toMain, Transfer& transfer,
                                             Http::Done done) {
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    transfer.cancelled = cancelled;
    const std::size_t ticket = owner.Bind([cancelled] { cancelled->store(true); });
    Owner* bound = &owner;
    return [toMain, cancelled, bound, ticket, done = std::move(done)](HttpResponse response) mutable {
        toMain([cancelled, bound, ticket, done = std::move(done), response = std::move(response)] {
            // Not cancelled means the owner has not ended this binding, so it is still alive here.
            if (cancelled->load()) return;
            bound->Forget(ticket);
            done(response);
        });
    };
}

}  // namespace

std::optional<std::string> HttpHeaders::Find(std::string_view name) const {
    for (const auto& [key, value] : _entries) {
        if (SameNameIgnoringCase(key, name)) return value;
    }
    return std::nullopt;
}

struct Http::Worker {
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> incoming;
    std::atomic<std::size_t> pending = 0;
    bool stopping = false;
    CURLM* multi = nullptr;
    std::thread thread;

    Worker() {
        InitCurlOnce();
        multi = curl_multi_init();
        thread = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(multi);
    }

    void Add(std::unique_ptr<Transfer> transfer) {
        ++pending;
        Traffic::RequestStarted();
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(transfer));
        }
        curl_multi_wakeup(multi);
    }

    void Run() {
        std::vector<std::unique_ptr<Transfer>> active;
        for (;;) {
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                while (!incoming.empty()) {
                    active.push_back(std::move(incoming.front()));
                    incoming.pop_front();
                    curl_multi_add_handle(multi, active.back()->easy);
                }
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            while (true) {
                int left = 0;
                CURLMsg* message = curl_multi_info_read(multi, &left);
                if (!message) break;
                if (message->msg != CURLMSG_DONE) continue;
                auto it = std::find_if(active.begin(), active.end(),
                                       [&](const auto& t) { return t->easy == message->easy_handle; });
                if (it == active.end()) continue;
                std::unique_ptr<Transfer> done = std::move(*it);
                active.erase(it);
                curl_multi_remove_handle(multi, done->easy);
                Conclude(*done, message->data.result);
                auto finish = std::move(done->finish);
                HttpResponse response = std::move(done->response);
                done.reset();  // the partial file is gone before anyone hears of the failure
                --pending;
                finish(std::move(response));
                Traffic::RequestEnded();
            }
            curl_multi_poll(multi, nullptr, 0, kPollTimeoutMs, nullptr);
        }
        for (auto& transfer : active) curl_multi_remove_handle(multi, transfer->easy);
    }
};

Http::Http(Dispatch toMain)
    : _worker(std::make_shared<Worker>()),
      _toMain(toMain ? std::move(toMain)
                     : Dispatch([](std::function<void()> task) { MainThread::Post(std::move(task)); })) {}

Http::~Http() = default;

std::size_t Http::Pending() const {
    return _worker->pending.load();
}

void Http::Send(Owner& owner, HttpRequest request, Done done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    transfer->request = std::move(request);
    Configure(*transfer);

    transfer->finish = BindAnswer(owner, _toMain, *transfer, std::move(done));
    _worker->Add(std::move(transfer));
}

void Http::Get(Owner& owner, std::string url, std::vector<std::pair<std::string, std::string>> headers, Done done) {
    HttpRequest request;
    request.url = std::move(url);
    request.headers = std::move(headers);
    Send(owner, std::move(request), std::move(done));
}

void Http::Post(Owner& owner, std::string url, std::string body, std::string contentType, Done done) {
    HttpRequest request;
    request.url = std::move(url);
    request.method = "POST";
    request.body = std::move(body);
    request.headers.emplace_back("Content-Type", std::move(contentType));
    Send(owner, std::move(request), std::move(done));
}

void Http::Download(Owner& owner, std::string url, std::filesystem::path file, Done done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    transfer->request.url = std::move(url);
    transfer->request.timeout = kDownloadTimeout;
    transfer->partial = PartialName(file);
    transfer->file = std::move(file);
    transfer->out = std::fopen(transfer->partial.c_str(), "wb");
    Configure(*transfer);
    auto deliver = BindAnswer(owner, _toMain, *transfer, std::move(done));
    if (!transfer->out) {
        transfer->partial.clear();
        HttpResponse failed;
        failed.error = "cannot write " + transfer->file.string();
        deliver(std::move(failed));
        return;
    }
    transfer->finish = std::move(deliver);
    _worker->Add(std::move(transfer));
}

HttpResponse Http::GetBlocking(const std::string& url, const std::vector<std::pair<std::string, std::string>>& headers,
                               std::chrono::milliseconds timeout) {
    InitCurlOnce();
    Transfer transfer;
    transfer.easy = curl_easy_init();
    transfer.request.url = url;
    transfer.request.headers = headers;
    transfer.request.timeout = timeout;
    Configure(transfer);
    curl_easy_setopt(transfer.easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout.count()));
    const CURLcode code = curl_easy_perform(transfer.easy);
    Conclude(transfer, code);
    return std::move(transfer.response);
}

}  // namespace sr
