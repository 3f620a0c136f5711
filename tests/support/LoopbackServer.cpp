/*
 * Answers HTTP requests on a local port from one background thread, one connection at a time. The
 * constructor binds and listens before starting that thread, so clients may connect as soon as it
 * returns. For each connection Serve reads the request head, looks its path up in the routes, and
 * then either sends the answer and closes, or keeps the socket open until destruction.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace lumora_test {

LoopbackServer::LoopbackServer(std::map<std::string, Route> routes) : routes_(std::move(routes)) {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    // On failure no thread starts and port_ stays 0, which a test can check through port().
    if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 16) != 0)
        return;
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    // Port 0 in the bind let the system pick a free port, so the real one has to be read back.
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
    stop_ = true;
    // The join must come before the closes, because Serve uses listen_ and held_ without a lock.
    if (thread_.joinable()) thread_.join();
    for (int fd : held_) ::close(fd);
    if (listen_ >= 0) ::close(listen_);
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string LoopbackServer::Ok(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

std::string LoopbackServer::Status(int code, const std::string& reason) {
    return "HTTP/1.1 " + std::to_string(code) + " " + reason + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

void LoopbackServer::Serve() {
    while (!stop_) {
        pollfd p{listen_, POLLIN, 0};
        // The 20 ms timeout lets the loop notice stop_ even when nobody connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept(listen_, nullptr, nullptr);
        if (fd < 0) continue;
        ++connections_;
        // Read the request head, bounded in size and time.
        std::string request;
        char buf[1024];
        // A client that sends nothing is given up after 100 waits of 20 ms, about 2 seconds.
        for (int rounds = 0; rounds < 100 && request.find("\r\n\r\n") == std::string::npos && !stop_; ++rounds) {
            pollfd c{fd, POLLIN, 0};
            if (::poll(&c, 1, 20) <= 0) continue;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
            if (request.size() > 16384) break;
        }
        std::string path;
        if (size_t sp = request.find(' '); sp != std::string::npos) {
            size_t end = request.find(' ', sp + 1);
            // For "GET /a HTTP/1.1" sp is 3 and end is 6, so two characters from index 4 give
            // "/a".
            if (end != std::string::npos) path = request.substr(sp + 1, end - sp - 1);
        }
        auto it = routes_.find(path);
        if (it != routes_.end() && it->second.silent) {
            held_.push_back(fd);
            continue;
        }
        std::string response = it != routes_.end() ? it->second.response : Status(404, "Not Found");
        size_t sent = 0;
        // One send may take only part of the response, so the loop goes on from what was sent.
        while (sent < response.size()) {
            ssize_t n = ::send(fd, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
    }
}

}  // namespace lumora_test
