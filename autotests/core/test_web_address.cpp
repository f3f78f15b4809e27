#include "core/WebAddress.h"
#include "support/ScopedSeam.h"

#include <gtest/gtest.h>

using namespace vx;

TEST(WebAddressTest, OnlyHttpAndHttpsOpen)
{
    QList<QUrl> opened;
    const test::ScopedSeam opener(setUrlOpener, [&](const QUrl& u) { opened << u; });
    const std::pair<const char*, bool> cases[] = {
        {"http://example.com/a?b=1", true}, {"HTTPS://example.com", true}, {" https://example.com/ ", true},
        {"https://www.example.com/s?q=题库 下载", true}, {"https://例子.cn/", true},
        {"", false}, {"example.com", false}, {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
        {"ftp://example.com", false}, {"http://", false}, {"/usr/bin/x", false},
    };
    for (const auto& [target, opens] : cases) {
        opened.clear();
        DaKai_WangZhi(QString::fromUtf8(target));
        EXPECT_EQ(opened.size(), opens ? 1 : 0) << target;
    }
}
