/*
 * These tests check the starting values of the global records: the standalone user, the empty
 * current paper, and the default points and seconds for each question type. All of them work on
 * the one shared app() state, so the tests of the records reset it before and after.
 */
#include "AppSettings.h"
#include "core/AppState.h"
#include "core/MekMain.h"
#include "platform/db/SqlValues.h"

#include <gtest/gtest.h>

using namespace vx;

TEST(GlobalRecords, StandaloneUserDefaults)
{
    resetAppState();
    // These fields are filled first, since on a fresh record the checks for empty could not show
    // that the call clears them.
    app().MyUserInfo.试卷号 = QStringLiteral("P1");
    app().MyUserInfo.WeiZhiMing = QStringLiteral("北京");
    app().MyUserInfo.考题号 = QStringLiteral("T");
    ChuShiHua_YongHu();
    const UserInfo& u = app().MyUserInfo;
    EXPECT_EQ(u.用户号, QStringLiteral("单机用户"));
    EXPECT_EQ(u.密码, QString::fromUtf8(settings::kStandalonePassword));
    EXPECT_EQ(u.信誉度, 1);
    EXPECT_EQ(u.考题数, 100);
    EXPECT_EQ(u.考试分钟, 90);
    EXPECT_TRUE(u.试卷号.isEmpty());
    EXPECT_TRUE(u.WeiZhiMing.isEmpty());
    EXPECT_TRUE(u.考题号.isEmpty());
    EXPECT_TRUE(u.位置.isEmpty());
    resetAppState();
}

TEST(GlobalRecords, EmptyPaperKeepsTheUsersPaperId)
{
    resetAppState();
    app().MyUserInfo.试卷号 = QStringLiteral("P1");
    app().DangQianShiJuan.编号 = QStringLiteral("P1");
    app().DangQianShiJuan.总题数 = 9;
    // Only the paper record is emptied; the paper ID in the user record survives, unlike after
    // loading an unknown ID.
    ChuShiHua_DangQianShiJuan();
    const PaperInfo& p = app().DangQianShiJuan;
    EXPECT_TRUE(p.编号.isEmpty());
    EXPECT_EQ(p.总题数, 0);
    // Cleared dates hold the database layer's unset date, so code that tests for "no date" has to
    // compare with that value.
    for (const QDateTime& d : {p.新建日期, p.修改日期, p.审核日期})
        EXPECT_EQ(d, db::unsetDate());
    EXPECT_EQ(app().MyUserInfo.试卷号, QStringLiteral("P1"));
    resetAppState();
}

TEST(GlobalRecords, DefaultPointsAndSecondsPerType)
{
    // This call fills the table of points, so it has to run before MoRenFenZhi is read.
    EXPECT_TRUE(InitMoRenDeFen());
    const std::pair<int, float> points[] = {{0, 0.5f}, {1, 1}, {7, 1}, {8, 2}, {14, 2}, {15, 5}};
    for (const auto& [type, value] : points)
        EXPECT_FLOAT_EQ(app().MoRenFenZhi[type], value) << type;
    // Types outside the table, here 16 and -1, fall back to 90 seconds.
    const std::pair<int, int> seconds[] = {{0, 120}, {1, 60}, {7, 60}, {8, 90}, {14, 90}, {15, 180}, {16, 90}, {-1, 90}};
    for (const auto& [type, value] : seconds)
        EXPECT_EQ(MoRenDaTiMiaoShu(type), value) << type;
}
