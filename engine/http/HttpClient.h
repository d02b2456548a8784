#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/http/HttpTypes.h"

namespace engine {

class Object;
class World;

namespace detail {
// Shared by a request in flight, its handle and the client. The atomics may be touched from the
// client's worker; the rest only on the main loop.
struct HttpRequestState {
    std::uint64_t id = 0;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> ended{false};
    std::atomic<float> progress{0};
    std::function<void(const HttpResponse&)> done;
    std::weak_ptr<char> owner;
    bool hasOwner = false;
};
}  // namespace detail

// A request in flight. Cancel drops its completion; the transfer stops soon after.
class HttpRequestHandle {
public:
    HttpRequestHandle() = default;
    explicit HttpRequestHandle(std::shared_ptr<detail::HttpRequestState> s) : s_(std::move(s)) {}

    bool Valid() const { return static_cast<bool>(s_); }
    // True once the completion has run, was dropped, or the request was cancelled.
    bool IsDone() const { return !s_ || s_->ended.load() || s_->cancelled.load(); }
    bool IsCancelled() const { return s_ && s_->cancelled.load(); }
    // 0..1 of the reply body, when its length is known.
    float Progress() const { return s_ ? s_->progress.load() : 0.0f; }
    // Main loop only. The completion (and what it holds) is released at once.
    void Cancel() {
        if (!s_) return;
        s_->cancelled = true;
        s_->done = nullptr;
    }

private:
    std::shared_ptr<detail::HttpRequestState> s_;
};

// The HTTP client. Completions always run on the main loop (at the start of a frame), never inside Send
// and never on a worker thread. A completion whose owner was destroyed in the meantime is dropped.
class IHttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;
    virtual ~IHttpClient() = default;

    virtual HttpRequestHandle Send(HttpRequest request, Completion done, const Object* owner = nullptr) = 0;

    HttpRequestHandle Get(std::string url, Completion done, const Object* owner = nullptr) {
        return Send(HttpRequest::Get(std::move(url)), std::move(done), owner);
    }
    HttpRequestHandle PostForm(std::string url, HttpFields fields, Completion done,
                               const Object* owner = nullptr) {
        return Send(HttpRequest::Form(std::move(url), std::move(fields)), std::move(done), owner);
    }
    HttpRequestHandle PostJson(std::string url, std::string json, Completion done,
                               const Object* owner = nullptr) {
        return Send(HttpRequest::Json(std::move(url), std::move(json)), std::move(done), owner);
    }
};

// The main-loop half every client shares: finished requests wait in a queue (filled from any thread)
// until Pump runs their completions.
class HttpClientBase : public IHttpClient {
public:
    HttpClientBase();
    ~HttpClientBase() override;

    // Runs the completions of finished requests. The hook added by AttachToWorld calls it at BeginFrame.
    virtual void Pump();
    // Requests sent and not yet ended.
    std::size_t InFlight() const;

protected:
    std::shared_ptr<detail::HttpRequestState> NewState(Completion done, const Object* owner);
    // Thread-safe; the completion runs at the next Pump.
    void PostFinished(std::shared_ptr<detail::HttpRequestState> state, HttpResponse response);
    void AttachToWorld(World& world);

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<std::shared_ptr<detail::HttpRequestState>, HttpResponse>> finished_;
    std::atomic<std::uint64_t> nextId_{0};
    std::atomic<std::size_t> inFlight_{0};
    std::shared_ptr<char> alive_;
};

// The schemes a redirect from this address may lead to ("http,https", or only "https" from an https
// address: a redirect never takes a secure request down to plain HTTP).
const char* RedirectSchemesFrom(std::string_view url);

namespace detail {
// Turns a raw reply into what callers see: inflates gzip bodies, caps the size and fills the error text.
void FinishReply(const HttpRequest& request, HttpResponse& response);
}  // namespace detail

}  // namespace engine
