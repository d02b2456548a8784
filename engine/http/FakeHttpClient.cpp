/*
 * Answers HTTP requests from a table of scripted replies, without any network. Send chooses the
 * script and builds the whole response at once, then parks it in waiting_. Pump counts down the
 * delays, posts the responses that are due and lets the base class run their completions.
 */
#include "engine/http/FakeHttpClient.h"

#include <cctype>

namespace engine {

FakeHttpReply FakeHttpReply::Text(std::string body, int status) {
    FakeHttpReply r;
    r.body = std::move(body);
    r.status = status;
    return r;
}

FakeHttpReply FakeHttpReply::Failure(std::string error) {
    FakeHttpReply r;
    r.outcome = HttpOutcome::Failed;
    r.status = 0;
    r.error = std::move(error);
    return r;
}

FakeHttpReply FakeHttpReply::Timeout() {
    FakeHttpReply r;
    r.outcome = HttpOutcome::TimedOut;
    r.status = 0;
    r.error = "timed out";
    return r;
}

FakeHttpClient::FakeHttpClient(World* world) {
    if (world) AttachToWorld(*world);
}

void FakeHttpClient::SetReply(std::string url, FakeHttpReply reply) {
    replies_[std::move(url)] = std::move(reply);
}

void FakeHttpClient::RemoveReply(const std::string& url) {
    replies_.erase(url);
}

// Matches the full text, query included, unlike the reply lookup in Send, which can fall back to
// the address alone.
std::size_t FakeHttpClient::CountRequests(std::string_view url) const {
    std::size_t n = 0;
    for (const auto& r : requests_)
        if (r.url == url) ++n;
    return n;
}

HttpRequestHandle FakeHttpClient::Send(HttpRequest request, Completion done, const Object* owner) {
    auto state = NewState(std::move(done), owner);
    const FakeHttpReply* script = &defaultReply_;
    auto it = replies_.find(request.url);
    if (it == replies_.end()) {
        auto q = request.url.find('?');
        // A request for "/a?x=1" with no script of its own uses the one for "/a".
        if (q != std::string::npos) it = replies_.find(std::string_view(request.url).substr(0, q));
    }
    if (it != replies_.end()) script = &it->second;

    HttpResponse resp;
    resp.outcome = script->outcome;
    // A status scripted on a failure or timeout is ignored, since no reply arrived.
    resp.status = script->outcome == HttpOutcome::Completed ? script->status : 0;
    resp.body = script->body;
    for (const auto& [n, v] : script->headers) {
        // Lower-case names match what CurlHttpClient stores, so callers find headers the same way
        // with either client.
        std::string lower = n;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        resp.headers.emplace_back(std::move(lower), v);
    }
    resp.error = script->error;
    // Needs the request, so it must run before the request is moved into requests_.
    detail::FinishReply(request, resp);
    waiting_.push_back({state, std::move(resp), script->delayFrames});
    requests_.push_back(std::move(request));
    return HttpRequestHandle(state);
}

void FakeHttpClient::Pump() {
    // Requests sent during this pump's completions wait for the next one, as with the real client.
    std::vector<Waiting> due;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        // Tests the count before lowering it: a delay of 0 is due at the first Pump, and a delay
        // of 2 passes through 2, 1, 0 and is due at the third.
        if (it->framesLeft-- <= 0) {
            due.push_back(std::move(*it));
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& w : due) {
        if (w.response.Ok()) w.state->progress = 1.0f;
        PostFinished(std::move(w.state), std::move(w.response));
    }
    // Runs last, so the responses posted just above complete in this same call.
    HttpClientBase::Pump();
}

}  // namespace engine
