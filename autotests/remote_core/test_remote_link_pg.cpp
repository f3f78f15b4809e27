// The link test, its fall-back and the remote picture read, against the real server.
#include "core/AppState.h"
#include "core/MekJiaMiStr.h"
#include "core/MekSqlKu.h"
#include "core/RemoteSession.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/SqlValues.h"
#include "support/RecordingNotifier.h"
#include "support/TempLocalDb.h"
#include "support/TestServer.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vx;

namespace {
// Shown when the primary string fails and the backup tried after it fails as well. The texts are
// compared whole, including the space before the first line break.
const QString kBothFail = QStringLiteral("两个【远程数据库连接串】都无法使用? 远程服务器无法应答！ \r\n\r\n"
                                         "如在局域网内部，可安装【微软局域网及互联网数据补丁SQLNCLI.MSI】后再试！");
// Shown when the string in use already is the backup, so there is nothing left to fall back to.
const QString kBackupFails = QStringLiteral("备用【远程数据库连接串】也无法使用? 远程服务器无法应答！\r\n\r\n"
                                            "如在局域网内部，可安装【微软局域网及互联网数据补丁SQLNCLI.MSI】后再试！");
} // namespace

class RemoteLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works without its
        // local database.
        ASSERT_TRUE(local.ok());
        good = test::serverString();
        bad = test::unreachableString();
    }
    // A failed read must clear the results of an earlier good one. Otherwise the program would go
    // on with versions and a server time that no longer belong to the string in use.
    void expectFailedRead()
    {
        EXPECT_EQ(app().YuanChengVerUx4, 0.0f);
        EXPECT_EQ(app().YuanChengVerSql, 0.0f);
        EXPECT_EQ(app().SqlNow, db::unsetDate());
    }
    test::TempLocalDb local;
    test::RecordingNotifier notes;
    QString good, bad;
};

TEST_F(RemoteLinkTest, VersionReadTakesTheServersValues)
{
    // The expected values are fetched apart from the program's own read, so the test follows
    // whatever the server's version row holds.
    const float ux4 = test::serverScalar(QStringLiteral("SELECT 程序版号 FROM 版本表 WHERE 软件ID = 'ZolVexa100'")).toFloat();
    const float sql = test::serverScalar(QStringLiteral("SELECT 新版号 FROM 版本表 WHERE 软件ID = 'ZolVexa100'")).toFloat();
    const QDateTime serverNow = db::toDateTime(test::serverScalar(QStringLiteral("SELECT LOCALTIMESTAMP(0)")));

    ASSERT_TRUE(CeShiYcSql(good));
    EXPECT_EQ(app().YuanChengVerUx4, ux4);
    EXPECT_EQ(app().YuanChengVerSql, sql);
    // The two clock reads happen one after the other and one is rounded to whole seconds, so a few
    // seconds of difference are allowed.
    EXPECT_LE(qAbs(app().SqlNow.secsTo(serverNow)), 5);

    // This comes after a successful read on purpose: the fields are filled now, so finding them
    // unset proves that the failure reset them.
    EXPECT_FALSE(ReadUx4SqlVersion(bad));
    expectFailedRead();
    // A reachable server that refuses the login fails the same way (the shared role logs
    // in by its certificate, so the string's password is not what is refused).
    EXPECT_FALSE(CeShiYcSql(QString(good).replace(QStringLiteral("Uid=zol"), QStringLiteral("Uid=vx_owner"))));
    expectFailedRead();
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(RemoteLinkTest, PrimaryWorks)
{
    // CnnSql is the string in use, CnnSql1 the primary and CnnSql2 the backup. A working primary
    // must leave CnnSql alone even though the backup is unusable.
    app().CnnSql = app().CnnSql1 = good;
    app().CnnSql2 = bad;
    EXPECT_TRUE(LianJieYcSql());
    EXPECT_EQ(app().CnnSql, good);
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(RemoteLinkTest, FallsBackToTheBackupSilentlyAndStaysThere)
{
    app().CnnSql = app().CnnSql1 = bad;
    app().CnnSql2 = good;
    // The primary fails, the backup is tried and CnnSql is moved to it. CnnSql1 keeps its value,
    // so the configured primary is not lost.
    EXPECT_TRUE(LianJieYcSql());
    EXPECT_EQ(app().CnnSql, good);
    EXPECT_EQ(app().CnnSql1, bad);
    EXPECT_TRUE(notes.messages.isEmpty());
    // The second call starts from CnnSql, which is now the backup, and succeeds without going back
    // to the bad primary.
    EXPECT_TRUE(LianJieYcSql());
    EXPECT_EQ(app().CnnSql, good);
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(RemoteLinkTest, BothUnusableShowsTheTwoMessagesInTurn)
{
    // Another port gives a second unreachable string that differs from the first. With equal
    // strings the one in use would already count as the backup and the other message would appear.
    const QString otherBad = QString(bad).replace(QStringLiteral(",1;"), QStringLiteral(",2;"));
    app().CnnSql = app().CnnSql1 = bad;
    app().CnnSql2 = otherBad;
    EXPECT_FALSE(LianJieYcSql());
    // CnnSql stays on the backup although that failed too. This is why the second call below gives
    // the backup message instead of the one for both strings.
    EXPECT_EQ(app().CnnSql, otherBad);
    expectFailedRead();
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].text, kBothFail);
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("Lumo题库"));

    // Without the clear, the first message would still be counted and read in place of the second.
    notes.clear();
    EXPECT_FALSE(LianJieYcSql());
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].text, kBackupFails);
}

TEST_F(RemoteLinkTest, EqualUnusableStringsGiveTheBackupMessageAtOnce)
{
    // With all three equal, the string in use is the backup from the start, so one failed attempt
    // ends in the backup message.
    app().CnnSql = app().CnnSql1 = app().CnnSql2 = bad;
    EXPECT_FALSE(LianJieYcSql());
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].text, kBackupFails);
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("Lumo题库"));
}

TEST_F(RemoteLinkTest, PrivateServerStringReachesTheServer)
{
    // The built string carries a fixed port, so it can reach the test server only when that server
    // listens there.
    if (test::serverPort() != test::kProgramServerPort)
        GTEST_SKIP() << "the program's strings name port " << test::kProgramServerPort;
    const QString password = db::parseConnectionString(good).password;
    EXPECT_TRUE(CeShiYcSql(SiYouFuWuQiChuan(QStringLiteral("127.0.0.1"), password)));
    // The semicolon makes the builder refuse the host, and the link test must answer its empty
    // string with false.
    EXPECT_FALSE(CeShiYcSql(SiYouFuWuQiChuan(QStringLiteral("127.0.0.1;x"), password)));
}

// Puts two questions on the server, one with both pictures and one with none, in the set of an
// examinee who has handed in. DuChuYcTuPian then reads under that examinee's exam session and
// writes to target. TearDown takes the rows out again, so the shared server is left without them.
class RemotePictureTest : public RemoteLinkTest {
protected:
    void SetUp() override
    {
        RemoteLinkTest::SetUp();
        app().CnnSql = good;
        // The second question names the type jpg but has a NULL picture, which separates "a type
        // is recorded" from "there is a picture". Its second type is an empty string, not NULL,
        // and a later test relies on that.
        ASSERT_TRUE(test::serverExec(
            QStringLiteral("INSERT INTO 总题库 (发表号, 图片, 位图, 图片2, 位图2) VALUES (?, 'png', ?, 'gif', ?), (?, 'jpg', NULL, '', NULL)"),
            {withPicture, picture1, picture2, withoutPicture}));
        // Both questions are in the exam set of this run's examinee, whose exam is handed
        // in (the second picture waits for the hand-in).
        ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 考题库 (发表号, 考类, 考试人) VALUES (?, ?, ?), (?, ?, ?)"),
                                     {withPicture, kCategory, kExaminee, withoutPicture, kCategory, kExaminee}));
        ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 考生表 (考类, 考试人, 考毕否) VALUES (?, ?, true)"),
                                     {kCategory, kExaminee}));
        // The server decides by this session whose pictures it hands out, so the read needs no
        // examinee name from the caller.
        setExamSession(test::serverScalar(QStringLiteral("SELECT vx_session_new_examinee(?, ?)"), {kCategory, kExaminee}).toString());
        target = local.programDir() + QStringLiteral("KsPicS/MyTempTu.png");
    }
    void TearDown() override
    {
        // The session is ended on the server before its id is cleared here, because the call needs
        // the id.
        test::serverExec(QStringLiteral("SELECT JieShu_HuiHua(?)"), {examSession()});
        setExamSession(QString());
        test::serverExec(QStringLiteral("DELETE FROM 考题库 WHERE 考类 = ?"), {kCategory});
        test::serverExec(QStringLiteral("DELETE FROM 考生表 WHERE 考类 = ?"), {kCategory});
        // The third ID is inserted by one test only. Deleting it here removes it even when that
        // test stops early.
        test::serverExec(QStringLiteral("DELETE FROM 总题库 WHERE 发表号 IN (?, ?, ?)"), {withPicture, withoutPicture, outsideTheSet});
    }
    // Leaves known content in the target, so a test can tell a file that was kept from one that
    // was replaced or removed.
    void writeOld()
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // A missing file reads as empty, which equals neither picture nor the old content.
    QByteArray read() const
    {
        QFile f(target);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    const QString withPicture = QStringLiteral("ZZPICTEST0001");
    const QString withoutPicture = QStringLiteral("ZZPICTEST0002");
    const QString outsideTheSet = QStringLiteral("ZZPICTEST0003");
    const QString kCategory = QStringLiteral("ZZ图片考类");
    const QString kExaminee = QStringLiteral("ZZPICTEST");
    // The length is given because the data holds a zero byte, at which a plain C string would end:
    // 8 signature bytes, the zero and 5 letters make 14. A read or write that treats the picture
    // as text would lose "first".
    const QByteArray picture1 = QByteArray("\x89PNG\r\n\x1a\n\0first", 14);
    const QByteArray picture2 = QByteArray("GIF89a second");
    QString target;
};

TEST_F(RemotePictureTest, WritesTheChosenPicture)
{
    EXPECT_TRUE(DuChuYcTuPian(withPicture, target, 1));
    EXPECT_EQ(read(), picture1);
    // The target still holds the first picture here, so this also shows that a second read
    // replaces the whole file.
    EXPECT_TRUE(DuChuYcTuPian(withPicture, target, 2));
    EXPECT_EQ(read(), picture2);
}

// The second picture belongs to the explanation: before the hand-in the server hands out
// neither it nor its type, to the program or to a call typed by hand; the first comes.
TEST_F(RemotePictureTest, TheSecondPictureWaitsForTheHandIn)
{
    // Takes back the hand-in that SetUp recorded; the session stays the same.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考生表 SET 考毕否 = false WHERE 考类 = ?"), {kCategory}));
    writeOld();
    EXPECT_FALSE(DuChuYcTuPian(withPicture, target, 2));
    // A refusal also removes the old file, so an earlier picture cannot be taken for this one.
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(DuChuYcTuPian(withPicture, target, 1));
    EXPECT_EQ(read(), picture1);
    // A separate client connection asks the server directly, which shows that the rule is kept
    // there and not just in DuChuYcTuPian.
    test::ClientSession client;
    ASSERT_TRUE(client.isOpen());
    const QString call = QStringLiteral("SELECT count(*) FROM KaoShi_TuPian('%1', '%2', 2)").arg(examSession(), withPicture);
    EXPECT_EQ(client.scalar(call).toInt(), 0);
    // The question list must not give away the type either, since a non-NULL type would reveal
    // that a second picture exists.
    EXPECT_EQ(client.scalar(QStringLiteral("SELECT count(*) FROM KaoShi_KaoTi('%1', 10) WHERE 图片2 IS NOT NULL").arg(examSession())).toInt(), 0);

    // Only the flag changes. The same call with the same session now returns its row, so the
    // server looks at the hand-in on each call.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考生表 SET 考毕否 = true WHERE 考类 = ?"), {kCategory}));
    EXPECT_EQ(client.scalar(call).toInt(), 1);
    // The first question gives "gif" and the second an empty string, joined as "gif,". string_agg
    // skips NULL, so the trailing comma shows that the empty type came through as an empty string.
    EXPECT_EQ(client.scalar(QStringLiteral("SELECT string_agg(图片2, ',' ORDER BY 发表号) FROM KaoShi_KaoTi('%1', 10)").arg(examSession())).toString(),
              QStringLiteral("gif,"));
    EXPECT_TRUE(DuChuYcTuPian(withPicture, target, 2));
    EXPECT_EQ(read(), picture2);
}

TEST_F(RemotePictureTest, MissingRowOrPictureRemovesTheOldFile)
{
    // Covers an ID that has no row and a row whose picture is NULL. Both must clear the target, or
    // the picture of an earlier question would stay on show.
    for (const QString& id : {QStringLiteral("ZZNOSUCHQUESTION"), withoutPicture}) {
        writeOld();
        EXPECT_FALSE(DuChuYcTuPian(id, target, 1)) << id.toStdString();
        EXPECT_FALSE(QFile::exists(target)) << id.toStdString();
    }
}

TEST_F(RemotePictureTest, OnlyTheExamineesOwnSetHandsOutAPicture)
{
    // This question has a valid picture and lacks just the entry in the exam set, so the refusal
    // can have no other cause.
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 总题库 (发表号, 图片, 位图) VALUES (?, 'png', ?)"), {outsideTheSet, picture1}));
    writeOld();
    EXPECT_FALSE(DuChuYcTuPian(outsideTheSet, target, 1)) << "a question outside the set";
    EXPECT_FALSE(QFile::exists(target));
    // Kept for the end of the test, because the loop overwrites the session that TearDown has to
    // end.
    const QString examinee = examSession();
    for (const QString& session : {QString(), test::userSession(QStringLiteral("nobody!")), test::unknownSession()}) {
        setExamSession(session);
        EXPECT_FALSE(DuChuYcTuPian(withPicture, target, 1)) << session.toStdString();
    }
    setExamSession(examinee);
}

TEST_F(RemotePictureTest, UnreachableServerOrUnknownTypeLeavesTheFile)
{
    // Here the old file stays: with no answer from the server, nothing is known about the picture,
    // unlike the case of a missing row.
    writeOld();
    app().CnnSql = bad;
    EXPECT_FALSE(DuChuYcTuPian(withPicture, target, 1));
    EXPECT_EQ(read(), QByteArray("old"));

    app().CnnSql = good;
    // The server is reachable again and has this picture, so the file extension alone causes the
    // refusal, and no file may be created under that name.
    const QString script = local.programDir() + QStringLiteral("KsPicS/MyTempTu.sh");
    EXPECT_FALSE(DuChuYcTuPian(withPicture, script, 1));
    EXPECT_FALSE(QFile::exists(script));
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(RemoteLinkTest, SeededSettingsRowCarriesWorkingStrings)
{
    if (test::serverPort() != test::kProgramServerPort)
        GTEST_SKIP() << "the program's strings name port " << test::kProgramServerPort;
    // The strings a download of the settings row hands to the start-up derivation, and the
    // password the server window builds a private server's string with.
    const auto unscrambled = [](const char* column) {
        // Reads one column of the server's settings row and turns it back into plain text with the
        // program's own routine and key.
        return JiaJieMiStr(test::serverScalar(QStringLiteral("SELECT %1 FROM 版本表 WHERE 软件ID = 'ZolVexa100'")
                                                  .arg(QString::fromUtf8(column)))
                               .toString(),
                           scramblerKey());
    };
    // The local database and the server must carry the same scrambled text, so a download of the
    // row changes none of these three values.
    for (const char* column : {"SQL数据库", "Sql串地址", "新版说明"}) {
        const QString select = QStringLiteral("SELECT %1 FROM 版本表 WHERE 软件ID = 'ZolVexa100'").arg(QString::fromUtf8(column));
        EXPECT_EQ(test::serverScalar(select).toString(), local.scalar(select).toString()) << column; // as in the base data
    }
    EXPECT_TRUE(CeShiYcSql(unscrambled("SQL数据库")));
    EXPECT_TRUE(CeShiYcSql(unscrambled("Sql串地址")));
    // The third column holds a password, not a whole connection string, so it goes through the
    // builder first.
    EXPECT_TRUE(CeShiYcSql(SiYouFuWuQiChuan(QStringLiteral("127.0.0.1"), unscrambled("新版说明"))));
}
