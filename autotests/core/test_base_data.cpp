// The base data of a new database: the stored scrambled values must unscramble to
// the project's server settings, and the fixed rows must be there.
#include "core/AppState.h"
#include "core/MekBanBen.h"
#include "core/MekJiaMiStr.h"
#include "support/TempLocalDb.h"

#include <QUrl>
#include <gtest/gtest.h>

using namespace vx;

// Reads the settings row into the global version record, then unscrambles its fields with the
// program's own key. A change of the key or the scrambler therefore needs new stored values as
// well.
TEST(BaseData, SettingsRowHoldsTheScrambledServerSettings)
{
    test::TempLocalDb db;
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(DuQuBanBenBiao());
    const VersionInfo& b = app().BanBenInfo;
    // The two connection strings differ only in the host put in for %1.
    const QString remote = QStringLiteral(
        "Provider=sqloledb;Server=%1\\VOZER2008,3873;database=ZolVexa100;Uid=zol;Pwd=zol-remote-2026;Max Pool Size=512");
    EXPECT_EQ(JiaJieMiStr(b.SQL数据库, scramblerKey()), remote.arg(QStringLiteral("127.0.0.1")));
    EXPECT_EQ(JiaJieMiStr(b.Sql串地址, scramblerKey()), remote.arg(QStringLiteral("localhost")));
    EXPECT_EQ(JiaJieMiStr(b.新版说明, scramblerKey()), QStringLiteral("zol-remote-2026"));
    // This looks at the stored text, still scrambled: it must hold neither kind of quote.
    for (const QString& stored : {b.SQL数据库, b.Sql串地址, b.新版说明}) {
        EXPECT_FALSE(stored.contains(QLatin1Char('\'')));
        EXPECT_FALSE(stored.contains(QLatin1Char('"')));
    }
    for (const QString& address : {b.链接域名, b.链接页面, b.升级地址}) {
        const QUrl url(address);
        // QUrl also accepts a relative address without a scheme as valid, so the scheme is checked
        // separately.
        EXPECT_TRUE(url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
            << address.toStdString();
    }
    EXPECT_FALSE(b.软件显示.isEmpty());
}

TEST(BaseData, StandaloneUserAndMottos)
{
    test::TempLocalDb db;
    ASSERT_TRUE(db.ok());
    EXPECT_EQ(db.scalar(QStringLiteral("Select Count(*) From 用户表 Where 用户号 = '单机用户'")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("Select Count(*) From 格言表 Where 编号 Between 1 And 60 And Length(格言) > 0"))
                  .toInt(),
              60);
    // A text repeated among the sixty mottos lowers this count, which the check by number above
    // would not notice.
    EXPECT_EQ(db.scalar(QStringLiteral("Select Count(Distinct 格言) From 格言表")).toInt(), 60);
}
