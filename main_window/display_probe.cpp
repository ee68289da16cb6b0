// Asks the display servers the environment names whether they answer, for the message the game
// gives when its window cannot open.
#include "display_probe.h"

#ifndef _WIN32
#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#endif

namespace main_window {

#ifdef _WIN32

bool displayAnswers() {
    return true;
}

#else

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

class Socket {
public:
    explicit Socket(int family)
        : fd_(::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    ~Socket() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    bool connects(const sockaddr* address, socklen_t length) const {
        return fd_ >= 0 && ::connect(fd_, address, length) == 0;
    }

private:
    int fd_;
};

// A Unix socket at PATH, or in the abstract namespace under that name (where Linux X servers
// listen first).
bool unixSocketAnswers(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t start = abstract ? 1 : 0;
    if (start + path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path + start, path.data(), path.size());
    // An abstract name is as long as it is; a path ends with its terminating zero.
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + start + path.size() + !abstract);
    return Socket(AF_UNIX).connects(reinterpret_cast<const sockaddr*>(&address), length);
}

// DISPLAY is [host]:number[.screen]: a local server listens on /tmp/.X11-unix/X<number>, a
// remote one on TCP port 6000 + number.
bool xAnswers() {
    const std::string display = variable("DISPLAY");
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos)
        return false;
    const std::string host = display.substr(0, colon);
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    if (number.empty() || number.size() > 4 ||
        number.find_first_not_of("0123456789") != number.npos)
        return false;
    if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + number;
        return unixSocketAnswers(path, true) || unixSocketAnswers(path, false);
    }
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(6000 + std::atoi(number.c_str()));
    if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0)
        return false;
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, &::freeaddrinfo);
    for (const addrinfo* address = found; address; address = address->ai_next)
        if (Socket(address->ai_family).connects(address->ai_addr, address->ai_addrlen))
            return true;
    return false;
}

bool waylandAnswers() {
    // A connection the compositor handed over already.
    if (!variable("WAYLAND_SOCKET").empty())
        return true;
    std::string path = variable("WAYLAND_DISPLAY");
    if (path.empty())
        path = "wayland-0";
    if (path.front() != '/') {
        const std::string runtime = variable("XDG_RUNTIME_DIR");
        if (runtime.empty())
            return false;
        path = runtime + '/' + path;
    }
    return unixSocketAnswers(path, false);
}

} // namespace

bool displayAnswers() {
    return xAnswers() || waylandAnswers();
}

#endif

} // namespace main_window
