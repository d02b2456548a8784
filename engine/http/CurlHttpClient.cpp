/*
 * Runs HTTP transfers on one worker thread around a curl multi handle. Send puts a Transfer into
 * incoming and wakes the worker; Run takes it over, configures it with Setup, drives it in active,
 * and hands the result to PostFinished. The mutex guards incoming and stopping only: active
 * belongs to the worker until the destructor has joined it. Cancelling works through the atomic
 * flag in the shared request state, which the worker polls.
 */
#include "engine/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

#include "engine/Log.h"

namespace engine {
namespace {

// Shared by all clients, because curl's global setup must run once per process.
std::once_flag g_curlInit;

// Curl keeps raw pointers to this object, its header list and its post body. It is therefore held
// by unique_ptr, so that moving it from incoming to active leaves its address unchanged.
struct Transfer {
    std::shared_ptr<detail::HttpRequestState> state;
    HttpRequest request;
    std::string postBody;
    HttpResponse response;
    curl_slist* headerList = nullptr;
    CURL* easy = nullptr;
    bool tooLarge = false;

    // The easy handle must already be out of the multi handle here. It goes before the header
    // list, which it still refers to.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // The limit applies to bytes as received, before any decoding. With a limit of 1000 and 900
    // held, a block of 200 is refused whole; tooLarge lets Complete tell this from other write
    // errors.
    if (t->response.body.size() + n > t->request.maxReplyBytes) {
        t->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    t->response.body.append(data, n);
    return n;
}

// Curl calls this once per header line. Names are stored in lower case and repeated headers stay
// as separate entries in order, so "Content-Type: text/html" becomes "content-type" with
// "text/html". Lines without a colon are skipped but still return n, as any other count would
// abort the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        // A new reply starts (after a redirect or an interim 1xx): forget the earlier headers.
        t->response.headers.clear();
        return n;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return n;
    std::string name(line.substr(0, colon));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    t->response.headers.emplace_back(std::move(name), std::string(value));
    return n;
}

int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // A nonzero return makes curl abort the transfer.
    if (t->state->cancelled.load()) return 1;
    // dlTotal is 0 while the length is unknown, and progress then keeps its last value.
    if (dlTotal > 0) t->state->progress = std::clamp(static_cast<float>(dlNow) / dlTotal, 0.0f, 1.0f);
    return 0;
}

}  // namespace

struct CurlHttpClient::Impl {
    CurlHttpClient* owner;
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> incoming;
    bool stopping = false;
    std::list<std::unique_ptr<Transfer>> active;
    std::thread worker;

    explicit Impl(CurlHttpClient* o) : owner(o) {
        std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi = curl_multi_init();
        // Started last, once the fields that Run uses are set up.
        worker = std::thread([this] { Run(); });
    }

    // Requests still queued or running are dropped without a completion. The join must come before
    // active is touched, and each easy handle must leave the multi handle before its Transfer
    // frees it.
    ~Impl() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        if (multi) curl_multi_wakeup(multi);
        if (worker.joinable()) worker.join();
        for (auto& t : active) curl_multi_remove_handle(multi, t->easy);
        active.clear();
        if (multi) curl_multi_cleanup(multi);
    }

    void Wake() {
        if (multi) curl_multi_wakeup(multi);
    }

    bool Setup(Transfer& t) {
        t.easy = curl_easy_init();
        if (!t.easy) return false;
        CURL* e = t.easy;
        const HttpRequest& r = t.request;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        // Keeps curl from using signals for timeouts, which isn't safe in a threaded program.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, RedirectSchemesFrom(r.url));
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Vren");
        long timeoutMs = static_cast<long>(r.EffectiveTimeout() * 1000.0);
        // Curl reads 0 as no timeout at all, so a tiny value such as 0.0004 seconds is raised from
        // 0 to 1 ms.
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, timeoutMs));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        // OnProgress is called only when this is switched off.
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);

        bool hasAcceptEncoding = false, hasContentType = false;
        for (const auto& [name, value] : r.headers) {
            // Header names are case-insensitive, so they are compared in lower case but sent as
            // the caller wrote them.
            std::string lower = name;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (lower == "accept-encoding") hasAcceptEncoding = true;
            if (lower == "content-type") hasContentType = true;
            std::string line = name + ": " + value;
            t.headerList = curl_slist_append(t.headerList, line.c_str());
        }
        // Bodies are inflated here, through zlib, so curl must not decode them itself.
        if (!hasAcceptEncoding) t.headerList = curl_slist_append(t.headerList, "Accept-Encoding: gzip");
        // No "Expect: 100-continue" round trip before a body.
        t.headerList = curl_slist_append(t.headerList, "Expect:");
        if (r.method == HttpMethod::Post) {
            // Curl doesn't copy POSTFIELDS, so the encoded body lives in the Transfer until the
            // request ends. The explicit size below lets it contain zero bytes.
            t.postBody = r.EncodedBody();
            if (!hasContentType && r.bodyKind != HttpBodyKind::None) {
                std::string line = "Content-Type: " + r.EffectiveContentType();
                t.headerList = curl_slist_append(t.headerList, line.c_str());
            }
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.postBody.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
        return true;
    }

    // Fills in the response on the worker thread; Run posts it afterwards. Any reply that arrives
    // in full is Completed, including a 404, whose code ends up in status. A cancelled transfer
    // isn't logged as a failure.
    void Complete(Transfer& t, CURLcode code) {
        HttpResponse& resp = t.response;
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            resp.outcome = HttpOutcome::Completed;
            resp.status = static_cast<int>(status);
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            resp.outcome = HttpOutcome::TimedOut;
            resp.error = "timed out";
        } else {
            resp.outcome = HttpOutcome::Failed;
            resp.error = t.tooLarge ? "reply too large" : curl_easy_strerror(code);
        }
        detail::FinishReply(t.request, resp);
        if (!resp.Ok() && !t.state->cancelled.load()) Log::Warning("HTTP request failed: " + resp.error);
        t.state->progress = resp.Ok() ? 1.0f : t.state->progress.load();
    }

    void Abandon(Transfer& t, std::string why) {
        // Discards any headers and body received so far, so the completion sees just the reason.
        t.response = HttpResponse{};
        t.response.error = std::move(why);
        owner->PostFinished(t.state, std::move(t.response));
    }

    void Run() {
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> fresh;
            {
                // Held just long enough to swap the list, so Send never waits for network work.
                std::lock_guard lock(mutex);
                if (stopping) break;
                fresh.swap(incoming);
            }
            for (auto& t : fresh) {
                // Cancelled before it started, so there is no curl handle to remove.
                if (t->state->cancelled.load()) {
                    Abandon(*t, "cancelled");
                    continue;
                }
                if (!Setup(*t) || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
                    Log::Warning("HTTP request failed: could not start");
                    Abandon(*t, "could not start");
                    continue;
                }
                active.push_back(std::move(t));
            }
            for (auto it = active.begin(); it != active.end();) {
                if ((*it)->state->cancelled.load()) {
                    // Must precede the erase, which destroys the Transfer and with it the easy
                    // handle.
                    curl_multi_remove_handle(multi, (*it)->easy);
                    Abandon(**it, "cancelled");
                    it = active.erase(it);
                } else {
                    ++it;
                }
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
                if (msg->msg != CURLMSG_DONE) continue;
                // Copied out first, because msg is no longer valid once the handle is removed from
                // the multi handle.
                CURL* e = msg->easy_handle;
                CURLcode code = msg->data.result;
                auto it = std::find_if(active.begin(), active.end(), [e](auto& t) { return t->easy == e; });
                if (it == active.end()) continue;
                curl_multi_remove_handle(multi, e);
                Complete(**it, code);
                owner->PostFinished((*it)->state, std::move((*it)->response));
                active.erase(it);
            }
            // Cancels are noticed within this wait at the latest; new requests and shutdown wake it.
            curl_multi_poll(multi, nullptr, 0, active.empty() ? 500 : 50, nullptr);
        }
    }
};

// The worker starts here, before the world is attached, but it uses the owner pointer only for
// transfers that Send has queued.
CurlHttpClient::CurlHttpClient(World* world) : impl_(std::make_unique<Impl>(this)) {
    if (world) AttachToWorld(*world);
}

CurlHttpClient::~CurlHttpClient() {
    // Joins the worker while the base class is still intact, since the worker calls PostFinished
    // on it.
    impl_.reset();
}

HttpRequestHandle CurlHttpClient::Send(HttpRequest request, Completion done, const Object* owner) {
    auto state = NewState(std::move(done), owner);
    auto t = std::make_unique<Transfer>();
    t->state = state;
    // The state is shared with the returned handle, which can therefore outlive the transfer.
    t->request = std::move(request);
    {
        std::lock_guard lock(impl_->mutex);
        impl_->incoming.push_back(std::move(t));
    }
    impl_->Wake();
    return HttpRequestHandle(state);
}

}  // namespace engine
