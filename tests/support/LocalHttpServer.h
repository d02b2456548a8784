#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vren::test {

// A small HTTP/1.1 server on 127.0.0.1 for tests: fixed routes by path, one thread per connection,
// every request recorded. Stops (and joins its threads) when destroyed.
class LocalHttpServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        bool gzip = false;        // send the body gzip-compressed
        bool gzipHeader = true;   // with "Content-Encoding: gzip" (else as plain bytes)
        double delaySeconds = 0;  // wait before answering
        // Send only this many bytes of the body while announcing its whole length (a reply cut short).
        std::size_t cutBodyAt = static_cast<std::size_t>(-1);
    };
    struct Received {
        std::string method;
        std::string target;                          // path and query as sent
        std::string path;                            // without the query
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool Started() const { return listenFd_ >= 0; }
    int Port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string BaseUrl() const;
    std::string Url(const std::string& path) const { return BaseUrl() + path; }

    void SetRoute(const std::string& path, Route route);
    void SetText(const std::string& path, std::string body, int status = 200);
    std::vector<Received> Requests() const;
    std::size_t CountRequests(const std::string& path) const;

private:
    void AcceptLoop();
    void Serve(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<Received> received_;
    std::vector<std::thread> workers_;
    std::thread acceptThread_;
};

}  // namespace vren::test
