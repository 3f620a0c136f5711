#pragma once
#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace lumora_test {

// A tiny HTTP server on 127.0.0.1 at a free port, serving canned answers from its own thread.
// A route answers with a full raw response, or holds the connection open without a word.
class LoopbackServer {
public:
    struct Route {
        std::string response;  // raw bytes sent back, status line included
        bool silent = false;   // never answer
    };
    explicit LoopbackServer(std::map<std::string, Route> routes);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    [[nodiscard]] int port() const noexcept { return port_; }
    [[nodiscard]] std::string Url(const std::string& path) const;
    [[nodiscard]] static std::string Ok(const std::string& body);
    [[nodiscard]] static std::string Status(int code, const std::string& reason);
    // Connections accepted so far, answered or not.
    [[nodiscard]] int connections() const noexcept { return connections_; }

private:
    void Serve();
    std::map<std::string, Route> routes_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::vector<int> held_;
    std::thread thread_;
};

}  // namespace lumora_test
