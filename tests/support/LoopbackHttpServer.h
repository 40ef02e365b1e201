#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.1 server for tests, on 127.0.0.1 and a port the system chooses. Each path
// answers as it was told to: a status and a body, sent after a delay, without a length
// (read until the connection closes) when asked, or without end; an unknown path gets 404. The
// server can also hang up on every request, or take requests and never answer them.
class LoopbackHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::chrono::milliseconds delay{0};
        bool withLength = true;
        bool headRefused = false; // HEAD gets 405, GET the answer
        bool endless = false;     // the body sent again and again until the client goes
    };
    enum class Mode { Answer, HangUp, Silent };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT" + path.
    std::string address(const std::string& path) const;

    void set(const std::string& path, Answer answer);
    void setMode(Mode mode);
    // The request lines received ("HEAD /probe"), in order.
    std::vector<std::string> requests() const;

private:
    void serve();
    void handle(int connection);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    Mode mode_ = Mode::Answer;
    std::vector<std::string> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};
