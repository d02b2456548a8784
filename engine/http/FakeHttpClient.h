#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/http/HttpClient.h"

namespace engine {

// A scripted reply of the test double.
struct FakeHttpReply {
    HttpOutcome outcome = HttpOutcome::Completed;
    int status = 200;
    std::string body;
    HttpFields headers;
    std::string error;    // for Failed / TimedOut
    int delayFrames = 0;  // extra frames before the completion runs

    static FakeHttpReply Text(std::string body, int status = 200);
    static FakeHttpReply Failure(std::string error = "could not connect");
    static FakeHttpReply Timeout();
};

// The test double: replies scripted by URL, every request recorded. Like the real client it completes on
// the main loop (the next Pump, or the world's next frame), never inside Send.
class FakeHttpClient final : public HttpClientBase {
public:
    explicit FakeHttpClient(World* world = nullptr);

    // The reply to later requests for this URL. A URL with a query first looks for its exact text, then
    // for the address without the query.
    void SetReply(std::string url, FakeHttpReply reply);
    void RemoveReply(const std::string& url);
    // The reply to a URL with no script; a connection failure unless set.
    void SetDefaultReply(FakeHttpReply reply) { defaultReply_ = std::move(reply); }

    const std::vector<HttpRequest>& Requests() const { return requests_; }
    std::size_t CountRequests(std::string_view url) const;
    void ClearRequests() { requests_.clear(); }

    HttpRequestHandle Send(HttpRequest request, Completion done, const Object* owner = nullptr) override;
    void Pump() override;

private:
    struct Waiting {
        std::shared_ptr<detail::HttpRequestState> state;
        HttpResponse response;
        int framesLeft = 0;
    };
    std::map<std::string, FakeHttpReply, std::less<>> replies_;
    FakeHttpReply defaultReply_ = FakeHttpReply::Failure();
    std::vector<HttpRequest> requests_;
    std::vector<Waiting> waiting_;
};

}  // namespace engine
