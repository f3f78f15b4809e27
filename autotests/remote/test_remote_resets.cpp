// The remote area's part of the reset after every test: the private string's maker.
#include "remote/ServerChoice.h"
#include "support/TestResets.h"

#include <gtest/gtest.h>

using namespace vx;

TEST(TestResets, RemoteStateGoesBackToAFreshRun)
{
    setPrivateServerString([](const QString&, const QString&) { return QStringLiteral("x"); });

    test::resetRemoteState();

    EXPECT_FALSE(setPrivateServerString(nullptr)) << "SiYouFuWuQiChuan builds the string again";
}
