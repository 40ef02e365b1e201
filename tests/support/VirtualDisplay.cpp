/*
 * Runs an Xvfb child process and points the environment at it until the object is destroyed. The
 * constructor forks the server, reads the display number it reports through a pipe, and only then
 * sets DISPLAY and SDL_VIDEODRIVER. A failure on the way leaves server_ at -1 and a reason in
 * failure_.
 */
#include "support/VirtualDisplay.h"

#include <csignal>
#include <cstdio>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// How long the server may take to start.
constexpr int START_TIMEOUT_MS = 10'000;
} // namespace

VirtualDisplay::VirtualDisplay(int width, int height) {
    int ready[2];
    if (pipe(ready) != 0) {
        failure_ = "no pipe";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(ready[1]);
    server_ = fork();
    if (server_ == 0) {
        close(ready[0]);
        // The server writes its display number on `fd` once it takes connections.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent gives up its write end so that a server that exits early, such as after a failed
    // execlp, ends the read with 0 bytes instead of holding it until the timeout.
    close(ready[1]);
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    while (server_ > 0 && poll(&wait, 1, START_TIMEOUT_MS) == 1 && read(ready[0], &c, 1) == 1 &&
           c != '\n') {
        number += c;
    }
    close(ready[0]);
    if (server_ <= 0 || number.empty()) {
        failure_ = "no virtual X server (Xvfb) could be started";
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
        server_ = -1;
        return;
    }
    display_.emplace("DISPLAY", (":" + number).c_str());
    driver_.emplace("SDL_VIDEODRIVER", "x11");
}

VirtualDisplay::~VirtualDisplay() {
    driver_.reset();
    display_.reset();
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}
