// The base-data update against the test server: the five lookup lists and the settings
// row from the server, never losing a local list, driven through the version window.
#include "core/MekBanBen.h"
#include "core/MekJiaMiStr.h"
#include "platform/net/NetState.h"
#include "remote/FrmFar.h"
#include "remote/MekTongBu.h"
#include "remote/RemoteFixture.h"

#include <QLabel>
#include <QPushButton>

#include <memory>

using namespace vx;

namespace {

// The order matters: tests address the lists by index, with 列性质 at 3 and 列难度 at 4, and expect the
// update to work through them in this order.
const QStringList kLists = {QStringLiteral("列位置"), QStringLiteral("列阶段"), QStringLiteral("列类别"),
                            QStringLiteral("列性质"), QStringLiteral("列难度")};

const QString kListsFailed = QStringLiteral("进行【同步五个列表参数】过程中出现错误？\r\n\r\n-- 请过会儿再进行该项操作？");

// The fixture puts known rows into the server's five lists and remembers the local ones, so after
// an update each local list can be compared with either serverCopy() or localBefore. The server's
// own rows are saved as JSON before they are overwritten and written back in TearDown, because
// other tests use the same server.
struct SyncTest : test::RemoteTest {
    void SetUp() override
    {
        RemoteTest::SetUp();
        // The server's lists and settings row as they were, put back at the end.
        for (const QString& t : kLists) {
            // json_agg over an empty table gives Null; the coalesce turns that into '[]', so an
            // empty list counts as saved and is restored as empty.
            const QVariant all = test::serverScalar(QStringLiteral("SELECT coalesce(json_agg(t)::text, '[]') FROM %1 t").arg(t));
            ASSERT_TRUE(all.isValid()) << t.toStdString();
            saved << all.toString();
        }
        savedVersion = test::serverScalar(QStringLiteral("SELECT 新版号 FROM 版本表 WHERE 软件ID = 'ZolVexa100'"));
        ASSERT_TRUE(savedVersion.isValid());
        ASSERT_TRUE(putTestRows());
        localBefore = allLocalRows();
    }
    void TearDown() override
    {
        // The loop runs over what was saved, not over kLists: if SetUp stopped early, a list
        // without a saved copy must not be deleted.
        for (qsizetype i = 0; i < saved.size(); ++i) {
            test::serverExec(QStringLiteral("DELETE FROM %1").arg(kLists[i]));
            // The NULL cast to the table's row type makes the JSON come back with that table's
            // columns in their own order and types, which the SELECT * relies on.
            test::serverExec(QStringLiteral("INSERT INTO %1 SELECT * FROM json_populate_recordset(NULL::%1, ?::json)").arg(kLists[i]),
                             {saved[i]});
        }
        if (savedVersion.isValid())
            test::serverExec(QStringLiteral("UPDATE 版本表 SET 新版号 = ? WHERE 软件ID = 'ZolVexa100'"), {savedVersion});
    }
    // Two rows in each server list, the second with Nulls and not in use.
    static bool putTestRows()
    {
        for (const QString& t : kLists) {
            // Only 列性质 is given a 得分 column here; for the other lists both inserts stay empty and
            // the statement is still valid. Both rows get 1.5.
            const QString score = t == QStringLiteral("列性质") ? QStringLiteral(", 得分") : QString();
            const QString scoreValue = t == QStringLiteral("列性质") ? QStringLiteral(", 1.5") : QString();
            if (!test::serverExec(QStringLiteral("DELETE FROM %1").arg(t))
                || !test::serverExec(
                    QStringLiteral("INSERT INTO %1 (编号, 名称, 用否, 排序, 英文名, 用户号, 父关联, 父计数, 平计数, 子计数, 释义%2) "
                                   "VALUES ('S1', '服务器一', 1, 2, 'One', 'Zol', '', 0, 1, 2, '释义一'%3), "
                                   "('S2', '服务器二', 0, 1, NULL, NULL, 'S1', 3, NULL, 0, NULL%3)")
                        .arg(t, score, scoreValue)))
                return false;
        }
        return true;
    }
    // One text per list in the order of kLists, so the same index serves both.
    QStringList allLocalRows() const
    {
        QStringList out;
        for (const QString& t : kLists)
            out << localRows(t);
        return out;
    }
    // A list's local rows in one text, in code order.
    QString localRows(const QString& table) const
    {
        const QString score = table == QStringLiteral("列性质") ? QStringLiteral(" || '|' || ifnull(得分, 'N')") : QString();
        // Null is written as N so that it differs from an empty text, and a list without rows
        // gives an empty string because group_concat over nothing is Null.
        return local
            .scalar(QStringLiteral("SELECT group_concat(r, ';') FROM (SELECT 编号 || '|' || ifnull(名称, 'N') || '|' || ifnull(用否, 'N') "
                                   "|| '|' || ifnull(排序, 'N') || '|' || ifnull(英文名, 'N') || '|' || ifnull(用户号, 'N') || '|' "
                                   "|| ifnull(父关联, 'N') || '|' || ifnull(父计数, 'N') || '|' || ifnull(平计数, 'N') || '|' "
                                   "|| ifnull(子计数, 'N') || '|' || ifnull(释义, 'N')%2 AS r FROM %1 ORDER BY 编号)")
                        .arg(table, score))
            .toString();
    }
    // This must match putTestRows() and the format of localRows(). In S1 the empty 父关联 shows as
    // two bars in a row, while the Nulls of S2 show as N.
    QString serverCopy(const QString& table) const
    {
        const QString score = table == QStringLiteral("列性质") ? QStringLiteral("|1.5") : QString();
        return QStringLiteral("S1|服务器一|1|2|One|Zol||0|1|2|释义一%1;S2|服务器二|0|1|N|N|S1|3|N|0|N%1").arg(score);
    }

    QStringList saved;
    QVariant savedVersion;
    QStringList localBefore;
};

// Adds the version window, with the data version at 1 locally and 1.5 on the server, so that the
// update is on offer. The network probe is replaced for the whole test, and since it is declared
// before the window, the window is destroyed first.
struct SyncWindowTest : SyncTest {
    void open()
    {
        AppState& s = app();
        s.BenDiVerUx4 = 1;
        s.YuanChengVerUx4 = 1;
        s.BanBenInfo.新版号 = 1;
        s.YuanChengVerSql = 1.5f;
        // The local row and the server row get the same numbers as app(), so the window finds the
        // same versions whichever of them it reads.
        ASSERT_TRUE(local.exec(QStringLiteral("UPDATE 版本表 SET 新版号 = 1")));
        ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 版本表 SET 新版号 = 1.5, 程序版号 = 1 WHERE 软件ID = 'ZolVexa100'")));
        w = std::make_unique<FrmFar>();
    }
    // Valid only after open(), as w is null until then.
    QPushButton* update() const { return w->findChild<QPushButton*>(QStringLiteral("dcButUpdate")); }
    QString shown(const char* name) const { return w->findChild<QLabel*>(QString::fromUtf8(name))->text(); }
    test::ScopedSeam<NetProbe> net{setNetProbe, [] { return true; }};
    std::unique_ptr<FrmFar> w;
};

} // namespace

TEST_F(SyncTest, AllFiveListsAreReplacedWithEveryColumn)
{
    ASSERT_TRUE(TongBu_WuGeLieBiao());
    for (const QString& t : kLists)
        EXPECT_EQ(localRows(t), serverCopy(t)) << t.toStdString();
}

TEST_F(SyncTest, AListThatCannotBeReplacedKeepsItsLocalRows)
{
    const struct {
        const char* what;
        const char* serverChange;
        // With firstKept 3, lists 0 to 2 hold the server's rows, 列性质 keeps its old ones although
        // its row S1 was good, and 列难度 is not reached.
        int firstKept; // the lists from this one on keep their local rows
    } cases[] = {
        {"an empty first list", "DELETE FROM 列位置", 0},
        {"a 得分 that is no single-precision number", "UPDATE 列性质 SET 得分 = 'Infinity' WHERE 编号 = 'S2'", 3},
        {"empty 列难度 on the server", "DELETE FROM 列难度", 4},
    };
    for (const auto& c : cases) {
        // The case before has changed or emptied a server list, so the rows are put in again.
        ASSERT_TRUE(putTestRows());
        ASSERT_TRUE(test::serverExec(QString::fromUtf8(c.serverChange)));
        // Taken anew in each case, because the case before may have replaced some lists: after the
        // second case the first three already hold the server's rows.
        const QStringList before = allLocalRows();
        EXPECT_FALSE(TongBu_WuGeLieBiao()) << c.what;
        for (int i = 0; i < kLists.size(); ++i)
            EXPECT_EQ(localRows(kLists[i]), i < c.firstKept ? serverCopy(kLists[i]) : before[i]) << c.what << " " << i;
    }
    EXPECT_EQ(localRows(kLists[4]), localBefore[4]) << "列难度 never lost its rows";
}

TEST_F(SyncTest, ServerDownChangesNoList)
{
    app().CnnSql = test::unreachableString();
    EXPECT_FALSE(TongBu_WuGeLieBiao());
    EXPECT_EQ(FuZhiLieBiao(QStringLiteral("列位置")), -1);
    for (int i = 0; i < kLists.size(); ++i)
        EXPECT_EQ(localRows(kLists[i]), localBefore[i]);
}

TEST_F(SyncTest, ClearAndCopyOneList)
{
    // 用户表 is not one of the five lists, so both calls must refuse the name; the count below shows
    // that the local users are still there.
    EXPECT_FALSE(QingKongLieBiao(QStringLiteral("用户表")));
    EXPECT_EQ(FuZhiLieBiao(QStringLiteral("用户表")), -1);
    EXPECT_GT(local.scalar(QStringLiteral("SELECT count(*) FROM 用户表")).toInt(), 0);
    ASSERT_TRUE(QingKongLieBiao(QStringLiteral("列阶段")));
    EXPECT_EQ(localRows(QStringLiteral("列阶段")), QString());
    // The result is the number of rows copied, or -1 on failure.
    EXPECT_EQ(FuZhiLieBiao(QStringLiteral("列阶段")), 2);
    EXPECT_EQ(localRows(QStringLiteral("列阶段")), serverCopy(QStringLiteral("列阶段")));
    EXPECT_EQ(FuZhiLieBiao(QStringLiteral("列阶段")), -1) << "the codes are taken: nothing is added";
    EXPECT_EQ(localRows(QStringLiteral("列阶段")), serverCopy(QStringLiteral("列阶段")));
}

TEST_F(SyncWindowTest, UpdateReplacesListsAndSettingsRowAndRebuildsTheStrings)
{
    open();
    ASSERT_TRUE(update()->isEnabled());
    ASSERT_EQ(shown("LabelRead2"), QStringLiteral("远程数据库中有较新版本了，可以升级本地基础参数数据库。"));
    update()->click();
    ASSERT_EQ(notes.messages.size(), 2) << notes.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(notes.messages[0].question);
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("同步公用参数？"));
    EXPECT_EQ(notes.messages[1].title, QStringLiteral("提示："));
    EXPECT_TRUE(notes.messages[1].text.startsWith(QStringLiteral("已顺利完成【同步公用参数】任务！")));
    for (const QString& t : kLists)
        EXPECT_EQ(localRows(t), serverCopy(t)) << t.toStdString();
    const AppState& s = app();
    EXPECT_FLOAT_EQ(s.BanBenInfo.新版号, 1.5f);
    EXPECT_EQ(shown("LabSqlVer"), QStringLiteral("1.500"));
    EXPECT_EQ(shown("LabelRead2"), QStringLiteral("OK OK OK !"));
    EXPECT_FALSE(update()->isEnabled());
    // The server keeps this string scrambled. The local row must take it over unchanged, while
    // CnnSql1 gets the unscrambled form and CnnSql follows it.
    const QString serverPrimary =
        test::serverScalar(QStringLiteral("SELECT SQL数据库 FROM 版本表 WHERE 软件ID = 'ZolVexa100'")).toString();
    EXPECT_EQ(s.BanBenInfo.SQL数据库, serverPrimary);
    EXPECT_EQ(s.CnnSql1, JiaJieMiStr(serverPrimary, scramblerKey()));
    EXPECT_EQ(s.CnnSql, s.CnnSql1);
}

TEST_F(SyncWindowTest, AnEmptyServerListStopsTheUpdateAndKeepsTheLocalList)
{
    // 列难度 comes last, so the update has already passed the other four lists when it stops here.
    ASSERT_TRUE(test::serverExec(QStringLiteral("DELETE FROM 列难度")));
    open();
    update()->click();
    // Message 0 is the question. value(1) gives an empty text if there is no second message, so
    // the check fails without a crash.
    EXPECT_EQ(notes.texts().value(1), kListsFailed);
    EXPECT_EQ(notes.messages.size(), 2);
    EXPECT_EQ(localRows(QStringLiteral("列难度")), localBefore[4]);
    EXPECT_FLOAT_EQ(app().BanBenInfo.新版号, 1.0f) << "the settings row is not fetched";
    // The local version is still 1 against 1.5, so the user can try again.
    EXPECT_TRUE(update()->isEnabled());
}

TEST_F(SyncWindowTest, NoAnswerOrNoNetworkChangesNothing)
{
    open();
    // The user declines, so the question stays the only message.
    notes.answers = {false};
    update()->click();
    EXPECT_EQ(notes.messages.size(), 1);
    {
        // The block limits the offline probe to this one click; afterwards the fixture's probe is
        // back.
        test::ScopedSeam<NetProbe> offline{setNetProbe, [] { return false; }};
        update()->click();
    }
    EXPECT_EQ(notes.texts().last(), QStringLiteral("请检查网络连接是否正常？等网络恢复正常后再操作！"));
    for (int i = 0; i < kLists.size(); ++i)
        EXPECT_EQ(localRows(kLists[i]), localBefore[i]);
    EXPECT_TRUE(update()->isEnabled());
}

TEST_F(SyncWindowTest, DeveloperButtonsTestTheFourStringsAndUploadTheSettingsRow)
{
    test::MakerAccounts makers{QStringLiteral("Maker-pw")};
    ASSERT_TRUE(makers.ok());
    // The order is fixed: PutBack reads the saved array by position, from 0 for 新版说明 to 3 for 备注.
    const QString columns = QStringLiteral("新版说明, SQL数据库, Sql串地址, 备注");
    const QVariant before = test::serverScalar(
        QStringLiteral("SELECT json_build_array(%1)::text FROM 版本表 WHERE 软件ID = 'ZolVexa100'").arg(columns));
    ASSERT_TRUE(before.isValid());
    // The destructor also runs when an ASSERT leaves the test early, so the server's row is
    // restored in that case too. A JSON null read with ->> becomes Null again.
    struct PutBack {
        QVariant row;
        ~PutBack()
        {
            test::serverExec(QStringLiteral("UPDATE 版本表 SET 新版说明 = j->>0, SQL数据库 = j->>1, Sql串地址 = j->>2, 备注 = j->>3 "
                                            "FROM (SELECT ?::json AS j) v WHERE 软件ID = 'ZolVexa100'"),
                             {row});
        }
    } putBack{before};

    loggedIn(QStringLiteral("Mek"), 9);
    AppState& s = app();
    // Working and dead strings alternate, so a button that tests its neighbour's string gives the
    // wrong verdict.
    s.CnnSql1 = test::serverString();
    s.CnnSql2 = test::unreachableString();
    s.CnnMoRen1 = test::serverString();
    s.CnnMoRen2 = test::unreachableString();
    open();
    const struct {
        const char* button;
        QString tested;
        const char* verdict;
    } tests[] = {
        {"dcButTest0", s.CnnSql1, "OK OK OK OK"},
        {"dcButTest1", s.CnnSql2, "Error  Error"},
        {"dcButTest2", s.CnnMoRen1, "OK OK OK OK"},
        {"dcButTest3", s.CnnMoRen2, "Error  Error"},
    };
    for (const auto& t : tests) {
        notes.clear();
        w->findChild<QPushButton*>(QString::fromUtf8(t.button))->click();
        // The message shows only the first 30 characters of the string, and each click must give
        // exactly one message.
        EXPECT_EQ(notes.texts(), QStringList{t.tested.left(30) + QStringLiteral("\r\n\r\n") + QString::fromUtf8(t.verdict)})
            << t.button;
    }

    notes.clear();
    // A text that is only in the local row: finding it on the server afterwards proves that the
    // upload sent the local values.
    ASSERT_TRUE(local.exec(QStringLiteral("UPDATE 版本表 SET 备注 = '发布说明'")));
    w->findChild<QPushButton*>(QStringLiteral("dcButTest6"))->click();
    ASSERT_EQ(notes.messages.size(), 2);
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("程序员：上传版本表的主要信息？"));
    EXPECT_EQ(notes.messages[1].text, QStringLiteral("上传版本表的四个主要信息： True"));
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT 备注 FROM 版本表 WHERE 软件ID = 'ZolVexa100'")).toString(),
              QStringLiteral("发布说明"));

    // Zol sees no developer buttons, and the server would refuse the upload to Zol too.
    notes.clear();
    loggedIn(QStringLiteral("Zol"), 9);
    // The local text changes again, so an upload that went through would replace 发布说明 on the
    // server. The function is called directly, without the window.
    ASSERT_TRUE(local.exec(QStringLiteral("UPDATE 版本表 SET 备注 = '不该上传'")));
    EXPECT_FALSE(ShangChuan_BanBen());
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT 备注 FROM 版本表 WHERE 软件ID = 'ZolVexa100'")).toString(),
              QStringLiteral("发布说明"));
}
