#pragma once
// Connections to the test server that the server sees coming from another loopback
// address (127.0.0.n), as clients behind different routers: the relay listens on
// 127.0.0.1 and opens each connection it takes to the server from its own address, then
// copies the bytes both ways (TLS passes through untouched). Connections through it end
// when it does.
#include <QString>

#include <atomic>
#include <thread>

namespace vx::test {

class AddressRelay {
public:
    explicit AddressRelay(const QString& from);
    ~AddressRelay();
    AddressRelay(const AddressRelay&) = delete;
    AddressRelay& operator=(const AddressRelay&) = delete;
    bool ok() const { return m_listen >= 0; }
    const QString& address() const { return m_from; }
    int port() const { return m_port; }
    // The program's remote string (serverString) through the relay.
    QString serverString() const;

private:
    void run();
    int connectFromOwnAddress() const;

    QString m_from;
    int m_listen = -1;
    int m_port = 0;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace vx::test
