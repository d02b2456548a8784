#pragma once

#include <memory>

#include "engine/http/HttpClient.h"

namespace engine {

// The real client: libcurl transfers run on one worker thread; their completions wait for the main loop.
// TLS peer and host checks stay on; only http and https are spoken, redirects included. Failures are
// logged as a short reason, never with the URL (addresses may carry keys).
class CurlHttpClient final : public HttpClientBase {
public:
    // With a world, completions run at the start of each of its frames; without, call Pump.
    explicit CurlHttpClient(World* world = nullptr);
    ~CurlHttpClient() override;

    HttpRequestHandle Send(HttpRequest request, Completion done, const Object* owner = nullptr) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
