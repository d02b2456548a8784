/*
 * Builds requests, cleans up raw replies and hands finished ones to their callers on the main
 * loop. A request gets its shared state from NewState, its reply enters a locked queue through
 * PostFinished, and Pump later takes the queue and runs the completions. FinishReply settles the
 * body and error text of a reply. The in-flight count rises in NewState and falls in Pump, so each
 * state must be posted exactly once.
 */
#include "engine/http/HttpClient.h"

#include <algorithm>
#include <cctype>

#include "engine/Ref.h"
#include "engine/http/FormEncoding.h"
#include "engine/http/Gzip.h"
#include "engine/http/StageHook.h"

namespace engine {

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
}

HttpRequest HttpRequest::Form(std::string url, HttpFields fields) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.bodyKind = HttpBodyKind::Form;
    r.form = std::move(fields);
    return r;
}

HttpRequest HttpRequest::Json(std::string url, std::string json) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.bodyKind = HttpBodyKind::Raw;
    r.body = std::move(json);
    r.contentType = "application/json";
    return r;
}

std::string HttpRequest::EncodedBody() const {
    switch (bodyKind) {
        case HttpBodyKind::Form:
            return EncodeForm(form);
        case HttpBodyKind::Raw:
            return body;
        case HttpBodyKind::None:
            break;
    }
    return {};
}

std::string HttpRequest::EffectiveContentType() const {
    switch (bodyKind) {
        case HttpBodyKind::Form:
            return "application/x-www-form-urlencoded";
        case HttpBodyKind::Raw:
            return contentType.empty() ? "application/octet-stream" : contentType;
        case HttpBodyKind::None:
            break;
    }
    return {};
}

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    std::string want = Lower(name);
    for (const auto& [n, v] : headers)
        if (Lower(n) == want) return v;
    return std::nullopt;
}

const char* RedirectSchemesFrom(std::string_view url) {
    return Lower(url.substr(0, 8)) == "https://" ? "https" : "http,https";
}

namespace detail {

void FinishReply(const HttpRequest& request, HttpResponse& response) {
    if (response.outcome != HttpOutcome::Completed) {
        if (response.error.empty())
            response.error = response.outcome == HttpOutcome::TimedOut ? "timed out" : "request failed";
        response.body.clear();
        return;
    }
    // The raw size is checked before inflating; GzipInflate then applies the same limit to the
    // unpacked size.
    if (response.body.size() > request.maxReplyBytes) {
        response = HttpResponse{HttpOutcome::Failed, response.status, {}, {}, "reply too large"};
        return;
    }
    auto encoding = response.Header("content-encoding");
    bool marked = encoding && Lower(*encoding).find("gzip") != std::string::npos;
    // A gzip header forces inflating even when the bytes lack the magic, so a mislabelled body
    // fails as "bad gzip reply" rather than reaching the caller as it is.
    if (marked || (request.inflateGzip && LooksGzipped(response.body))) {
        auto inflated = GzipInflate(response.body, request.maxReplyBytes);
        if (!inflated) {
            response = HttpResponse{HttpOutcome::Failed, response.status, {}, {}, "bad gzip reply"};
            return;
        }
        response.body = std::move(*inflated);
    }
    // A status such as 404 stays Completed and keeps its body; the error text becomes "HTTP 404".
    if (!response.Ok()) response.error = "HTTP " + std::to_string(response.status);
}

}  // namespace detail

HttpClientBase::HttpClientBase() : alive_(std::make_shared<char>(0)) {}

HttpClientBase::~HttpClientBase() = default;

std::shared_ptr<detail::HttpRequestState> HttpClientBase::NewState(Completion done, const Object* owner) {
    auto s = std::make_shared<detail::HttpRequestState>();
    s->id = ++nextId_;
    s->done = std::move(done);
    if (owner) {
        s->owner = owner->LifeToken();
        // An empty weak_ptr also counts as expired, so this flag tells a request without an owner
        // from one whose owner has died.
        s->hasOwner = true;
    }
    ++inFlight_;
    return s;
}

void HttpClientBase::PostFinished(std::shared_ptr<detail::HttpRequestState> state, HttpResponse response) {
    std::lock_guard lock(mutex_);
    finished_.emplace_back(std::move(state), std::move(response));
}

std::size_t HttpClientBase::InFlight() const {
    return inFlight_.load();
}

void HttpClientBase::Pump() {
    decltype(finished_) batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping under the lock and running completions outside it lets a completion send
        // requests, and lets workers post, without deadlock. Replies posted meanwhile wait for the
        // next Pump.
        batch.swap(finished_);
    }
    for (auto& [state, response] : batch) {
        --inFlight_;
        bool cancelled = state->cancelled.load();
        state->ended = true;
        // The completion is moved out first, so a handler that cancels its own handle doesn't
        // destroy the function being run. A dropped completion is released here too.
        auto done = std::move(state->done);
        state->done = nullptr;
        if (cancelled || !done) continue;
        if (state->hasOwner && state->owner.expired()) continue;
        done(response);
    }
}

void HttpClientBase::AttachToWorld(World& world) {
    // The hook watches alive_ through a weak pointer, so once the client is gone it removes itself
    // instead of calling Pump on a dead object.
    AddGuardedStageHook(world, FrameStage::BeginFrame, alive_, [this] { Pump(); });
}

}  // namespace engine
