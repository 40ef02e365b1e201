/*
 * Serves prepared HTTP answers to clients on the same machine. The constructor opens the listening
 * socket and starts the acceptor thread, which gives each connection a thread of its own; that
 * thread reads one request head, picks the answer for its path, sends it and closes. The mutex
 * guards the answers, the mode and the request log, which tests change or read while connections
 * run. The stopping flag ends the waiting loops so that the destructor can join the threads.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The longest one wait goes without looking at the stopping flag.
constexpr int POLL_MS = 20;

// Waits until `socket` can be read or the server stops; false when it stops.
bool waitReadable(int socket, const std::atomic<bool>& stopping) {
    pollfd entry{socket, POLLIN, 0};
    while (!stopping) {
        const int ready = poll(&entry, 1, POLL_MS);
        // poll also reports a hang-up or an error here, which the caller then learns from recv.
        if (ready > 0) {
            return true;
        }
        if (ready < 0) {
            return false;
        }
    }
    return false;
}

// False when the client went away before it had every byte.
bool sendAll(int socket, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. Without MSG_NOSIGNAL, a client
        // that has gone would raise SIGPIPE and end the test process.
        const ssize_t count = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

std::string reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    where.sin_port = 0; // a free port, chosen by the system
    socklen_t size = sizeof(where);
    // The port is settled by bind, so getsockname has to come after it to read the number back.
    // The socket listens before the constructor returns, so a client may connect even if the
    // acceptor thread has not run yet.
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&where), sizeof(where)) != 0 ||
        listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&where), &size) != 0) {
        throw std::runtime_error("cannot start the loopback server");
    }
    port_ = ntohs(where.sin_port);
    acceptor_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stopping_ = true;
    // The acceptor goes first because it appends to connections_, which may be walked only once
    // nothing adds to it. The listener is closed last, as the acceptor polls it.
    acceptor_.join();
    for (std::thread& connection : connections_) {
        connection.join();
    }
    close(listener_);
}

std::string LoopbackHttpServer::address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::set(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
}

void LoopbackHttpServer::setMode(Mode mode) {
    std::lock_guard lock(mutex_);
    mode_ = mode;
}

std::vector<std::string> LoopbackHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackHttpServer::serve() {
    while (waitReadable(listener_, stopping_)) {
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection >= 0) {
            connections_.emplace_back([this, connection] {
                handle(connection);
                // Closed here because handle returns from several places.
                close(connection);
            });
        }
    }
}

void LoopbackHttpServer::handle(int connection) {
    std::string request;
    char buffer[4096];
    // The head may arrive in pieces, so the blank line is sought in all that has come so far. A
    // request body is not waited for.
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (!waitReadable(connection, stopping_)) {
            return;
        }
        const ssize_t count = recv(connection, buffer, sizeof(buffer), 0);
        if (count <= 0) {
            return;
        }
        request.append(buffer, static_cast<std::size_t>(count));
    }
    const std::string line = request.substr(0, request.find("\r\n"));
    // For "GET /probe HTTP/1.1" the method is "GET", the path starts at 4 and the next space is at
    // 10, so 6 characters are taken: "/probe".
    const std::string method = line.substr(0, line.find(' '));
    const std::size_t pathStart = method.size() + 1;
    const std::string path = line.substr(pathStart, line.find(' ', pathStart) - pathStart);

    Mode mode;
    Answer answer{404, "no such path", {}, true, false, false};
    {
        // The answer is copied out and the lock released before any delay or sending, so a slow
        // answer holds up neither set nor other connections. The request is logged before the mode
        // counts, so it shows in requests() even when it gets no answer.
        std::lock_guard lock(mutex_);
        requests_.push_back(method + " " + path);
        mode = mode_;
        if (auto found = answers_.find(path); found != answers_.end()) {
            answer = found->second;
        }
    }
    if (mode == Mode::HangUp) {
        return;
    }
    if (mode == Mode::Silent) {
        // Reads and drops what still comes, to notice when the client closes.
        while (waitReadable(connection, stopping_)) {
            if (recv(connection, buffer, sizeof(buffer), 0) <= 0) {
                return;
            }
        }
        return;
    }
    const auto due = std::chrono::steady_clock::now() + answer.delay;
    // Sleeps in short slices so that a long delay does not hold up the destructor.
    while (!stopping_ && std::chrono::steady_clock::now() < due) {
        std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MS));
    }
    const bool head = method == "HEAD";
    if (head && answer.headRefused) {
        answer = Answer{405, "", {}, true, false, false};
    }
    std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " " + reason(answer.status) +
                        "\r\nConnection: close\r\n";
    if (answer.withLength) {
        reply += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    }
    reply += "\r\n";
    if (!head) {
        reply += answer.body;
    }
    bool going = sendAll(connection, reply);
    // An empty body is left out because sending it always succeeds, and the loop would spin
    // without noticing that the client has gone.
    while (going && !head && answer.endless && !stopping_ && !answer.body.empty()) {
        going = sendAll(connection, answer.body);
    }
}
