/*
 * Serves canned answers over loopback HTTP so that client code can be tested against a real
 * socket. One thread accepts connections and gives each its own worker, which reads a single
 * request, records it, copies the matching route and replies before closing. The mutex guards the
 * routes, the recorded requests and the worker list, which tests and threads share. Every wait on
 * a socket or delay also watches the stop flag, so the destructor can join all threads soon after
 * setting it.
 */
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>

#include "engine/http/Gzip.h"

namespace vren::test {
namespace {

std::string Lower(std::string s) {
    // The cast matters because tolower is undefined for negative char values.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

bool SendAll(int fd, const std::string& data) {
    std::size_t off = 0;
    while (off < data.size()) {
        // send may accept only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would end the test process.
        ssize_t n = ::send(fd, data.data() + off, data.size() - off, MSG_NOSIGNAL);
        if (n <= 0) return false;
        off += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return;
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so servers can run side by side; getsockname below
    // reads back the choice.
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return;
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Set before the thread starts, because AcceptLoop polls this descriptor straight away.
    listenFd_ = fd;
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    stopping_ = true;
    // The accept thread is joined first, so no worker can be added after the list is taken.
    if (acceptThread_.joinable()) acceptThread_.join();
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        // Workers lock the same mutex in Serve, so joining them while holding it could deadlock;
        // the list is moved out and joined unlocked.
        workers.swap(workers_);
    }
    for (auto& t : workers) t.join();
    if (listenFd_ >= 0) ::close(listenFd_);
}

std::string LocalHttpServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void LocalHttpServer::SetRoute(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    // Replaces an earlier route for the path; a request that has already copied the old one still
    // answers with it.
    routes_[path] = std::move(route);
}

void LocalHttpServer::SetText(const std::string& path, std::string body, int status) {
    Route r;
    r.body = std::move(body);
    r.status = status;
    SetRoute(path, std::move(r));
}

std::vector<LocalHttpServer::Received> LocalHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, since workers may append while the caller reads.
    return received_;
}

std::size_t LocalHttpServer::CountRequests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& r : received_)
        if (r.path == path) ++n;
    return n;
}

void LocalHttpServer::AcceptLoop() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 50 ms limit bounds how long a stop request goes unnoticed.
        if (::poll(&p, 1, 50) <= 0) continue;
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        workers_.emplace_back([this, fd] { Serve(fd); });
    }
}

void LocalHttpServer::Serve(int fd) {
    // Reads one request (headers, then Content-Length bytes), answers it and closes the connection.
    std::string data;
    char buf[8192];
    std::size_t headerEnd = std::string::npos;
    // Returns true once at least one more byte has been appended, and false on an error, a closed
    // peer or a stop.
    auto readMore = [&]() {
        pollfd p{fd, POLLIN, 0};
        while (!stopping_) {
            int r = ::poll(&p, 1, 50);
            if (r < 0) return false;
            if (r == 0) continue;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return false;
            data.append(buf, static_cast<std::size_t>(n));
            return true;
        }
        return false;
    };
    // The blank line may arrive split over several reads, so all data is searched again each time.
    // Headers that grow past 1 MiB drop the connection.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos)
        if (!readMore() || data.size() > (1u << 20)) {
            ::close(fd);
            return;
        }

    Received req;
    std::string head = data.substr(0, headerEnd);
    std::size_t lineEnd = head.find("\r\n");
    std::string requestLine = head.substr(0, lineEnd);
    // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, giving the six-character target
    // "/a?x=1" and the path "/a".
    auto sp1 = requestLine.find(' ');
    auto sp2 = requestLine.find(' ', sp1 + 1);
    req.method = requestLine.substr(0, sp1);
    req.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    req.path = req.target.substr(0, req.target.find('?'));
    std::size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
        std::size_t e = head.find("\r\n", pos);
        // The last header has no line end of its own, because the head was cut before the blank
        // line.
        if (e == std::string::npos) e = head.size();
        std::string line = head.substr(pos, e - pos);
        auto colon = line.find(':');
        if (colon != std::string::npos) {
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(" \t"));
            // Names are stored in lower case so the lookups below match any spelling; a repeated
            // header keeps its last value.
            req.headers[Lower(line.substr(0, colon))] = value;
        }
        pos = e + 2;
    }
    std::size_t length = 0;
    if (auto it = req.headers.find("content-length"); it != req.headers.end())
        length = static_cast<std::size_t>(std::strtoull(it->second.c_str(), nullptr, 10));
    // A client that sends this header may hold back its body until it gets the interim reply.
    if (auto it = req.headers.find("expect"); it != req.headers.end() && Lower(it->second) == "100-continue")
        SendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
    // Part of the body may have come with the headers: with headerEnd 100, 150 bytes read and a
    // length of 60, 46 are here and 14 are missing. If the peer stops early, the shorter body is
    // recorded.
    while (data.size() - (headerEnd + 4) < length)
        if (!readMore()) break;
    req.body = data.substr(headerEnd + 4, length);

    Route route;
    bool found = false;
    {
        std::lock_guard lock(mutex_);
        // Recorded before the reply, unknown paths included, so a client that has its answer will
        // find the request listed.
        received_.push_back(req);
        if (auto it = routes_.find(req.path); it != routes_.end()) {
            route = it->second;
            found = true;
        }
    }
    if (!found) {
        route.status = 404;
        route.body = "not found";
    }
    // Sleeps in 5 ms slices and without the lock, so a slow route neither blocks other requests
    // nor holds up shutdown.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(route.delaySeconds);
    while (!stopping_ && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (stopping_) {
        ::close(fd);
        return;
    }

    std::string body = route.gzip ? engine::GzipCompress(route.body) : route.body;
    std::string reply = "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) + "\r\n";
    // Announces the full size even when cutBodyAt shortens what is sent: a 10-byte body cut at 4
    // promises 10 and delivers 4, which the client sees as a broken transfer.
    reply += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n";
    // With gzipHeader off, the body goes out compressed but unannounced.
    if (route.gzip && route.gzipHeader) reply += "Content-Encoding: gzip\r\n";
    for (const auto& [n, v] : route.headers) reply += n + ": " + v + "\r\n";
    reply += "\r\n";
    reply += body.substr(0, std::min(body.size(), route.cutBodyAt));
    SendAll(fd, reply);
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

}  // namespace vren::test
