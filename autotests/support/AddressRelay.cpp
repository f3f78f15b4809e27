/*
 * One background thread carries all relayed traffic, using poll on a wake pipe, the listening
 * socket and both sockets of each connection. The constructor finishes the socket set-up before it
 * starts that thread, so the port can be handed out once ok() is true. The list of connections is
 * local to run() and needs no lock. The destructor raises an atomic flag, wakes the thread, joins
 * it and only then closes the descriptors.
 */
#include "support/AddressRelay.h"

#include "support/TestServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace vx::test {
namespace {

sockaddr_in loopback(const QString& address, int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(port));
    ::inet_pton(AF_INET, address.toLatin1().constData(), &a.sin_addr);
    return a;
}

// Writes all of n bytes (the peer reads: libpq and the server always do).
bool writeAll(int fd, const char* data, ssize_t n)
{
    while (n > 0) {
        // Without MSG_NOSIGNAL, a peer that has closed would raise SIGPIPE and end the test
        // process instead of returning an error.
        const ssize_t w = ::send(fd, data, size_t(n), MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        // send may take only part: with n = 10 and w = 6, data moves on 6 bytes and 4 remain for
        // the next round.
        data += w;
        n -= w;
    }
    return true;
}

} // namespace

AddressRelay::AddressRelay(const QString& from) : m_from(from)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the kernel choose a free port; getsockname below reads back which one.
    sockaddr_in a = loopback(QStringLiteral("127.0.0.1"), 0);
    socklen_t len = sizeof a;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 256) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0 || ::pipe2(m_wake, O_CLOEXEC) != 0) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    // Set only after each step succeeded, so after a failure ok() is false and the destructor has
    // no thread to join.
    m_listen = fd;
    m_port = ntohs(a.sin_port);
    m_thread = std::thread([this] { run(); });
}

AddressRelay::~AddressRelay()
{
    if (m_listen < 0)
        return;
    // The flag goes first, so the thread sees it when the byte wakes its poll, which has no
    // time-out.
    m_stop = true;
    const char c = 0;
    (void)!::write(m_wake[1], &c, 1);
    m_thread.join();
    ::close(m_listen);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

QString AddressRelay::serverString() const { return serverStringOnPort(m_port); }

int AddressRelay::connectFromOwnAddress() const
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Binding before connect fixes the source address the server sees; port 0 leaves the port to
    // the kernel.
    sockaddr_in own = loopback(m_from, 0);
    sockaddr_in server = loopback(QStringLiteral("127.0.0.1"), serverPort());
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&own), sizeof own) != 0
        || ::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

void AddressRelay::run()
{
    struct Pair {
        int client, server;
    };
    std::vector<Pair> pairs;
    std::vector<char> buffer(64 * 1024);
    while (!m_stop) {
        std::vector<pollfd> fds{{m_wake[0], POLLIN, 0}, {m_listen, POLLIN, 0}};
        for (const Pair& p : pairs) {
            fds.push_back({p.client, POLLIN, 0});
            fds.push_back({p.server, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            break;
        if (fds[1].revents & POLLIN) {
            const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                const int server = connectFromOwnAddress();
                if (server >= 0)
                    pairs.push_back({client, server});
                else
                    ::close(client);
            }
        }
        std::vector<Pair> alive;
        for (size_t i = 0; i < pairs.size(); ++i) {
            const Pair& p = pairs[i];
            bool open = true;
            for (int side = 0; side < 2 && open; ++side) {
                const pollfd& f = fds[2 + 2 * i + side];
                if (!(f.revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t n = ::recv(f.fd, buffer.data(), buffer.size(), 0);
                // Zero means the sender closed and a negative value an error; either one ends both
                // directions of the pair.
                open = n > 0 && writeAll(side == 0 ? p.server : p.client, buffer.data(), n);
            }
            if (open) {
                alive.push_back(p);
            } else {
                ::close(p.client);
                ::close(p.server);
            }
        }
        pairs.swap(alive);
    }
    for (const Pair& p : pairs) {
        ::close(p.client);
        ::close(p.server);
    }
}

} // namespace vx::test
