#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Header lines and form fields keep their order; names may repeat.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

enum class HttpMethod { Get, Post };

// How the body of a POST is made.
enum class HttpBodyKind { None, Form, Raw };

struct HttpRequest {
    static constexpr double kDefaultTimeoutSeconds = 10;
    static constexpr std::size_t kDefaultMaxReplyBytes = 64u << 20;

    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpFields headers;
    HttpBodyKind bodyKind = HttpBodyKind::None;
    HttpFields form;          // with HttpBodyKind::Form; the client encodes the fields
    std::string body;         // with HttpBodyKind::Raw
    std::string contentType;  // with HttpBodyKind::Raw
    // Whole request, connection included; zero or less means the default.
    double timeoutSeconds = kDefaultTimeoutSeconds;
    // Inflate a reply that starts with the gzip magic even without a Content-Encoding header (some servers
    // send compressed bodies as plain bytes). A reply marked Content-Encoding: gzip is always inflated.
    bool inflateGzip = false;
    // A longer reply (before or after inflating) fails instead of filling memory.
    std::size_t maxReplyBytes = kDefaultMaxReplyBytes;

    static HttpRequest Get(std::string url);
    static HttpRequest Form(std::string url, HttpFields fields);
    static HttpRequest Json(std::string url, std::string json);

    HttpRequest& WithHeader(std::string name, std::string value) {
        headers.emplace_back(std::move(name), std::move(value));
        return *this;
    }
    HttpRequest& WithTimeout(double seconds) {
        timeoutSeconds = seconds;
        return *this;
    }
    HttpRequest& WithGzipReply(bool on = true) {
        inflateGzip = on;
        return *this;
    }

    // The bytes sent as the body: the encoded form, the raw body, or nothing.
    std::string EncodedBody() const;
    // The Content-Type the body goes with ("" for none).
    std::string EffectiveContentType() const;
    double EffectiveTimeout() const { return timeoutSeconds > 0 ? timeoutSeconds : kDefaultTimeoutSeconds; }
};

enum class HttpOutcome {
    Completed,  // a reply arrived (any status)
    Failed,     // no usable reply: connection, TLS, protocol, size or decoding error
    TimedOut,
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::Failed;
    int status = 0;      // the HTTP status when a reply arrived
    HttpFields headers;  // names in lower case
    std::string body;    // inflated when it came gzip-compressed
    std::string error;   // short reason, empty for a 2xx reply; never holds the URL

    bool Ok() const { return outcome == HttpOutcome::Completed && status >= 200 && status < 300; }
    bool IsHttpError() const { return outcome == HttpOutcome::Completed && !Ok(); }
    // The first header of that name (any case).
    std::optional<std::string> Header(std::string_view name) const;
};

}  // namespace engine
