// The TLS mode a remote connection asks for, by host.
#include "platform/db/ConnectionString.h"

#include <gtest/gtest.h>

using namespace vx;

// Each row passes a host and the configured mode to db::sslModeFor and compares the mode it
// returns. Only "require" is ever changed, to "prefer", and only for a loopback host or a socket
// folder; "verify-full" comes back as it went, even for 127.0.0.1.
TEST(TlsMode, RequiredOffTheMachineLoopbackKeepsPrefer)
{
    // Names that merely begin like a loopback host, such as 127.0.0.1.example.org, must keep
    // "require", so matching by prefix would fail here. An empty host keeps it too.
    const struct {
        const char* host;
        const char* configured;
        const char* expected;
    } cases[] = {
        {"127.0.0.1", "require", "prefer"},
        {"127.0.0.2", "require", "prefer"},
        {"localhost", "require", "prefer"},
        {"LocalHost", "require", "prefer"},
        {"::1", "require", "prefer"},
        {"::ffff:127.0.0.1", "require", "prefer"}, // IPv4 loopback in IPv6 form
        {"::ffff:10.0.0.1", "require", "require"},
        {"::2", "require", "require"},
        {"127.0.0.1\u00e9", "require", "require"},
        {"/tmp/vx-pg/sock", "require", "prefer"}, // a socket folder
        {"127.0.0.1.example.org", "require", "require"},
        {"localhost.example.org", "require", "require"},
        {"db.example.org", "require", "require"},
        {"192.168.1.20", "require", "require"},
        {"10.0.0.1", "require", "require"},
        {"", "require", "require"},
        {"127.0.0.1", "verify-full", "verify-full"},
        {"db.example.org", "verify-full", "verify-full"},
        {"db.example.org", "prefer", "prefer"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::sslModeFor(QString::fromUtf8(c.host), QString::fromUtf8(c.configured)), QString::fromUtf8(c.expected))
            << c.host << " " << c.configured;
}
