/*
 * Checks how the program's settings row is loaded into the shared record, counted up, written one
 * column at a time and reset. The fixture gives each test a temporary database; the functions
 * reach it through the shared connection string, and the tests compare the stored column with the
 * record in memory, as the two may differ on purpose. Failures come back as false or, for the run
 * counter, as 0 or -1.
 */
#include "core/AppState.h"
#include "core/MekBanBen.h"
#include "platform/db/SqlValues.h"
#include "support/TempLocalDb.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {
class SettingsRowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.ok()); }
    // Reads one stored column past the record in memory. The name is put into the text because a
    // placeholder can stand for a value but not for a column.
    QVariant column(const QString& name) const
    {
        return db.scalar(QStringLiteral("Select %1 From 版本表 Where 软件ID = 'ZolVexa100'").arg(name));
    }
    test::TempLocalDb db;
};
} // namespace

TEST_F(SettingsRowTest, ReadsTheBaseRow)
{
    ASSERT_TRUE(DuQuBanBenBiao());
    const VersionInfo& b = app().BanBenInfo;
    EXPECT_EQ(b.软件ID, QStringLiteral("ZolVexa100"));
    EXPECT_EQ(b.软件显示, QStringLiteral("Lumo题库"));
    EXPECT_FLOAT_EQ(b.新版号, 1.0f);
    EXPECT_EQ(b.新版日期, QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    EXPECT_EQ(b.初用人, QStringLiteral("单机用户"));
}

TEST_F(SettingsRowTest, NullAndEmptyValuesTakeTheirDefaults)
{
    ASSERT_TRUE(db.exec(QStringLiteral(
        "Update 版本表 Set 新版号 = Null, 原版号 = Null, 新版日期 = Null, 原版日期 = Null, 初用日期 = Null, "
        "前次日期 = Null, 本次日期 = Null, 初用人 = '', 下载次数 = Null, 本机计数 = Null, 软件名称 = Null")));
    ASSERT_TRUE(DuQuBanBenBiao());
    const VersionInfo& b = app().BanBenInfo;
    EXPECT_FLOAT_EQ(b.新版号, 1.0f);
    EXPECT_FLOAT_EQ(b.原版号, 1.0f);
    for (const QDateTime& d : {b.新版日期, b.原版日期, b.初用日期, b.前次日期, b.本次日期})
        EXPECT_EQ(d, db::unsetDate());
    EXPECT_EQ(b.初用人, QStringLiteral("单机用户"));
    EXPECT_EQ(b.下载次数, 0);
    EXPECT_EQ(b.本机计数, 0);
    EXPECT_TRUE(b.软件名称.isEmpty());

    ASSERT_TRUE(db.exec(QStringLiteral("Update 版本表 Set 初用人 = Null")));
    ASSERT_TRUE(DuQuBanBenBiao());
    EXPECT_EQ(app().BanBenInfo.初用人, QStringLiteral("单机用户"));
}

TEST_F(SettingsRowTest, MalformedValueFailsAndLeavesTheRecord)
{
    // Each update spoils one column: text for a number, a thirteenth month, and a count above
    // 2147483647, the largest 32-bit integer.
    for (const char* update : {"Update 版本表 Set 新版号 = 'abc'", "Update 版本表 Set 本次日期 = '2026-13-45'",
                               "Update 版本表 Set 本机计数 = 99999999999"}) {
        // Undoes the previous pass, so that a failure comes from the one column spoiled now.
        ASSERT_TRUE(db.exec(QStringLiteral("Update 版本表 Set 新版号 = 1, 本次日期 = Null, 本机计数 = 0")));
        ASSERT_TRUE(db.exec(QString::fromUtf8(update)));
        // A marker that differs from the stored title: a load that filled the record before it had
        // checked each column would overwrite it.
        app().BanBenInfo.软件显示 = QStringLiteral("旧标题");
        EXPECT_FALSE(DuQuBanBenBiao()) << update;
        EXPECT_EQ(app().BanBenInfo.软件显示, QStringLiteral("旧标题")) << update;
    }
}

TEST_F(SettingsRowTest, RunCounterCountsNullAsZero)
{
    EXPECT_EQ(ZengJiaBenJiJiShu(), 1);
    EXPECT_EQ(ZengJiaBenJiJiShu(), 2);
    EXPECT_EQ(app().BanBenInfo.本机计数, 2);
    ASSERT_TRUE(db.exec(QStringLiteral("Update 版本表 Set 本机计数 = Null")));
    // Null counts as 0, so the next run is 0 + 1 = 1 and not a failure.
    EXPECT_EQ(ZengJiaBenJiJiShu(), 1);
    EXPECT_EQ(column(QStringLiteral("本机计数")).toInt(), 1);

    ASSERT_TRUE(db.exec(QStringLiteral("Update 版本表 Set 本机计数 = 'x'")));
    EXPECT_EQ(ZengJiaBenJiJiShu(), -1);
    EXPECT_EQ(column(QStringLiteral("本机计数")).toString(), QStringLiteral("x"));
}

TEST_F(SettingsRowTest, SingleColumnWrites)
{
    ASSERT_TRUE(DuQuBanBenBiao());
    app().BanBenInfo.格式串 = QStringLiteral("旧格式");
    EXPECT_TRUE(XieRuGeShiChuan(QStringLiteral("新格式")));
    EXPECT_EQ(column(QStringLiteral("格式串")).toString(), QStringLiteral("新格式"));
    EXPECT_EQ(app().BanBenInfo.格式串, QStringLiteral("旧格式")); // the export keeps the format read at start-up

    EXPECT_TRUE(XieRuYuanBanShuoMing(QStringLiteral("192.168.1.9")));
    EXPECT_EQ(column(QStringLiteral("原版说明")).toString(), QStringLiteral("192.168.1.9"));
    EXPECT_EQ(app().BanBenInfo.原版说明, QStringLiteral("192.168.1.9"));

    EXPECT_TRUE(XieRuRuanJianXianShi(QStringLiteral("我的题库")));
    EXPECT_EQ(column(QStringLiteral("软件显示")).toString(), QStringLiteral("我的题库"));
    EXPECT_EQ(app().BanBenInfo.软件显示, QStringLiteral("我的题库"));
}

TEST_F(SettingsRowTest, ResetClearsTheUsageColumns)
{
    ASSERT_TRUE(db.exec(QStringLiteral("Update 版本表 Set 原版说明 = 'h', 本机分钟 = 7, 本机计数 = 9, 前次人 = 'u', "
                                       "前次日期 = '2026-01-02 03:04:05'")));
    // Loads the used values first, so that the record holds 9 and 'u' and the checks below show
    // that the reset clears memory too.
    ASSERT_TRUE(DuQuBanBenBiao());
    ASSERT_TRUE(ChuShiHuaBanBenBiao());
    EXPECT_EQ(column(QStringLiteral("本机计数")).toInt(), 0);
    EXPECT_EQ(column(QStringLiteral("本机分钟")).toInt(), 0);
    EXPECT_EQ(column(QStringLiteral("原版说明")).toString(), QString());
    EXPECT_EQ(db::toDateTime(column(QStringLiteral("前次日期"))), db::unsetDate());
    const VersionInfo& b = app().BanBenInfo;
    EXPECT_EQ(b.本机计数, 0);
    EXPECT_EQ(b.前次日期, db::unsetDate());
    EXPECT_TRUE(b.前次人.isEmpty());
    // A fresh load shows that the values stored by the reset can be read back, not just that the
    // record was set.
    ASSERT_TRUE(DuQuBanBenBiao());
    EXPECT_EQ(app().BanBenInfo.前次日期, db::unsetDate());
}

TEST_F(SettingsRowTest, EveryOperationFailsWithoutTheRow)
{
    ASSERT_TRUE(db.exec(QStringLiteral("Delete From 版本表")));
    app().BanBenInfo.软件显示 = QStringLiteral("旧标题");
    app().BanBenInfo.原版说明 = QStringLiteral("旧地址");
    // Without the row the counter answers 0, since nothing was counted; -1 stands for a failure,
    // as with the missing database below.
    EXPECT_EQ(ZengJiaBenJiJiShu(), 0);
    EXPECT_FALSE(DuQuBanBenBiao());
    EXPECT_FALSE(ChuShiHuaBanBenBiao());
    EXPECT_FALSE(XieRuGeShiChuan(QStringLiteral("f")));
    EXPECT_FALSE(XieRuYuanBanShuoMing(QStringLiteral("h")));
    EXPECT_FALSE(XieRuRuanJianXianShi(QStringLiteral("t")));
    EXPECT_EQ(app().BanBenInfo.软件显示, QStringLiteral("旧标题"));
    EXPECT_EQ(app().BanBenInfo.原版说明, QStringLiteral("旧地址"));
    // None of the writes may put a new row in place of the deleted one.
    EXPECT_EQ(db.scalar(QStringLiteral("Select Count(*) From 版本表")).toInt(), 0);
}

TEST_F(SettingsRowTest, MissingDatabaseFailsEveryOperation)
{
    // Only the shared connection string changes; the fixture's own file stays whole, so the
    // failures come from the path.
    app().CnnLocal = QStringLiteral("Driver={Microsoft Access Driver (*.mdb)};Dbq=/nonexistent/Vexa100.mdb;Uid=admin;Pwd=;");
    EXPECT_EQ(ZengJiaBenJiJiShu(), -1);
    EXPECT_FALSE(DuQuBanBenBiao());
    EXPECT_FALSE(ChuShiHuaBanBenBiao());
    EXPECT_FALSE(XieRuGeShiChuan(QStringLiteral("f")));
}
