// Compaction of the local file through the window, by both methods: every row kept, the
// file no larger and still opened by the local connection; an old copy removed first;
// every failure (missing or damaged file, a read-only folder, the file in use, a
// failure between the copy and the rename) shows the advice box and leaves the file whole.
#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "core/LocalFileKeeper.h"
#include "papers/FrmSuoJian.h"
#include "platform/db/Queries.h"
#include "support/RecordingNotifier.h"
#include "support/TempLocalDb.h"
#include "support/ReadOnlyDatabase.h"
#include "support/TinyDisk.h"
#include "support/WithoutRootOverride.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSqlDatabase>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace vx;

namespace {

const QString kAdviceTitle = QStringLiteral("请注意：出错了！");
const QString kDoneTitle = QStringLiteral("已完成压缩及优化！");

QByteArray digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class CompactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok());
        // Rows kept and rows deleted, so that there is room to win back.
        ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 试卷库 (编号, 名称) Values ('P1', '甲')")));
        ASSERT_TRUE(db.exec(QStringLiteral("With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < 400) "
                                           "Insert Into 总题库 (发表号, 试卷号, 问题) Select 'Q' || i, 'P1', "
                                           "printf('%.2000c', 'x') From n")));
        ASSERT_TRUE(db.exec(QStringLiteral("Delete From 总题库 Where 发表号 > 'Q2'")));
        keepLocalFileOpen(app().CnnLocal); // as the start-up leaves it
    }
    void TearDown() override
    {
        window.reset();
        releaseLocalFile();
    }
    QString copyPath() const { return db.programDir() + QStringLiteral("TempOld.mdb"); }
    int questions() const
    {
        return db::scalar(app().CnnLocal, QStringLiteral("Select Count(*) From 总题库")).value_or(-1).toInt();
    }
    void press(const char* name)
    {
        window = std::make_unique<FrmSuoJian>();
        if (hook)
            window->setBeforeReplace(hook);
        window->findChild<QPushButton*>(QString::fromUtf8(name))->click();
    }
    // The one box shown is the advice box, led by the cause in the program's own words
    // (never the engine's English text); cause: the words expected, when the test knows them.
    void expectAdvice(const QString& cause = {})
    {
        ASSERT_EQ(notes.messages.size(), 1);
        EXPECT_EQ(notes.messages[0].title, kAdviceTitle);
        const QString text = notes.messages[0].text;
        const QString advice = QStringLiteral("要优化Lumo题库数据库，需退出本程序，释放数据库的使用权。");
        const qsizetype at = text.indexOf(QStringLiteral("\r\n\r\n") + advice);
        ASSERT_GT(at, 0) << text.toStdString();
        const QString said = text.left(at);
        if (!cause.isEmpty()) {
            EXPECT_EQ(said, cause);
        }
        const QString words = QString(said).remove(QStringLiteral("TempOld.mdb"));
        for (QChar c : words) {
            EXPECT_FALSE(c.isLetter() && c.unicode() < 0x80) << "English in the cause: " << said.toStdString();
        }
        EXPECT_TRUE(text.endsWith(QStringLiteral("如多次出现错误，请运行独立的《优化数据库》专用程序。")));
    }
    // A cause that quitting does not mend (a read-only file or folder, a full disk) is
    // said alone: no advice to quit after it.
    void expectCauseAlone(const QString& cause)
    {
        ASSERT_EQ(notes.messages.size(), 1);
        EXPECT_EQ(notes.messages[0].title, kAdviceTitle);
        EXPECT_EQ(notes.messages[0].text, cause);
    }

    test::TempLocalDb db;
    test::RecordingNotifier notes;
    std::unique_ptr<FrmSuoJian> window;
    BeforeReplaceHook hook;
};

} // namespace

TEST_F(CompactionTest, BothMethodsKeepEveryRowAndShrinkTheFile)
{
    const struct {
        const char* button;
        QString message;
    } methods[] = {{"dcButYa01", QStringLiteral("方法一：Ok Ok Ok ！")}, {"dcButYa02", QStringLiteral("方法二：Ok Ok Ok ！")}};
    for (const auto& m : methods) {
        SCOPED_TRACE(m.button);
        notes.clear();
        const int before = questions();
        ASSERT_EQ(before, 112); // Q1, Q10..Q19, Q100..Q199, Q2
        releaseLocalFile();     // the size on the disk, every commit in the file
        const qint64 size = QFileInfo(db.path()).size();
        keepLocalFileOpen(app().CnnLocal);
        // An old copy of any content is removed first.
        QFile old(copyPath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an old copy");
        old.close();

        press(m.button);
        ASSERT_EQ(notes.messages.size(), 1);
        EXPECT_EQ(notes.messages[0].text, m.message);
        EXPECT_EQ(notes.messages[0].title, kDoneTitle);
        EXPECT_FALSE(QFileInfo::exists(copyPath()));
        EXPECT_FALSE(QFileInfo::exists(db.path() + QStringLiteral("-journal")));
        EXPECT_TRUE(localFileKept()) << "the idle connection is taken up again";
        EXPECT_EQ(questions(), before);
        EXPECT_EQ(db.scalar(QStringLiteral("Pragma integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_EQ(db.scalar(QStringLiteral("Pragma journal_mode")).toString(), QStringLiteral("wal"));
        releaseLocalFile();
        EXPECT_LE(QFileInfo(db.path()).size(), size);
        EXPECT_FALSE(QFileInfo::exists(db.path() + QStringLiteral("-wal")));
        keepLocalFileOpen(app().CnnLocal);
        // Something was won back on the first run; the second has nothing left to win.
        if (m.button == std::string("dcButYa01")) {
            EXPECT_LT(QFileInfo(db.path()).size(), size);
        }
    }
}

TEST_F(CompactionTest, AFailureBetweenTheCopyAndTheRenameLeavesTheFileWhole)
{
    releaseLocalFile();
    const QByteArray before = digest(db.path());
    keepLocalFileOpen(app().CnnLocal);
    bool copyWritten = false;
    hook = [&] {
        copyWritten = QFileInfo(copyPath()).size() > 0;
        return false;
    };
    press("dcButYa01");
    expectAdvice();
    EXPECT_TRUE(copyWritten);
    EXPECT_FALSE(QFileInfo::exists(copyPath()));
    releaseLocalFile();
    EXPECT_EQ(digest(db.path()), before);
    EXPECT_EQ(questions(), 112);
}

TEST_F(CompactionTest, FailuresShowTheAdviceAndLeaveTheFileAsItWas)
{
    const struct {
        const char* name;
        std::function<void()> arrange;
    } cases[] = {
        {"file in use by another connection", [] {}},
        {"damaged file", [this] {
             QFile f(db.path());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(8192, 'z'));
         }},
    };
    for (const auto& c : cases) {
        for (const char* button : {"dcButYa01", "dcButYa02"}) {
            SCOPED_TRACE(std::string(c.name) + " " + button);
            notes.clear();
            releaseLocalFile();
            c.arrange();
            const QByteArray before = digest(db.path());
            keepLocalFileOpen(app().CnnLocal);
            // A connection of the program stays open on the file.
            {
                QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
                other.setDatabaseName(db.path());
                ASSERT_TRUE(other.open());
                if (std::string(c.name) != "file in use by another connection")
                    other.close();
                press(button);
                other.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
            expectAdvice(std::string(c.name) == "file in use by another connection"
                             ? QStringLiteral("数据库文件仍在使用中")
                             : QStringLiteral("无法打开数据库文件：数据库文件已损坏。"));
            releaseLocalFile();
            EXPECT_EQ(digest(db.path()), before);
            EXPECT_FALSE(QFileInfo::exists(copyPath()));
        }
    }
}

TEST_F(CompactionTest, AReadOnlyFolderAndAMissingFileChangeNothing)
{
    releaseLocalFile();
    const QByteArray before = digest(db.path());
    {
        test::WithoutRootOverride asUser;
        if (!asUser.active())
            GTEST_SKIP() << "permissions cannot be enforced here";
        ASSERT_EQ(::chmod(QFile::encodeName(db.programDir()).constData(), 0555), 0);
        for (const char* button : {"dcButYa01", "dcButYa02"}) {
            SCOPED_TRACE(button);
            notes.clear();
            press(button);
            // Quitting mends neither: the cause alone.
            if (button == std::string("dcButYa01"))
                expectCauseAlone(QStringLiteral("程序目录不能写入，无法写出压缩后的副本。"));
            else
                expectCauseAlone(QStringLiteral("无法打开数据库文件：数据库文件为只读，无法写入。"));
        }
        ::chmod(QFile::encodeName(db.programDir()).constData(), 0755);
    }
    EXPECT_EQ(digest(db.path()), before);
    EXPECT_EQ(questions(), 112);

    // A missing file: the advice box, led by what is wrong.
    ASSERT_TRUE(QFile::rename(db.path(), db.path() + QStringLiteral(".away")));
    notes.clear();
    press("dcButYa01");
    expectAdvice(QStringLiteral("没有数据库文件？"));
    EXPECT_FALSE(QFileInfo::exists(db.path()));
}

// A read-only file is named as such (it used to pass for a file held by another
// program), by both methods, with no advice to quit, and stays exactly as it was.
TEST_F(CompactionTest, AReadOnlyFileIsNamedAsSuchAndStaysWhole)
{
    releaseLocalFile();
    const QByteArray before = digest(db.path());
    keepLocalFileOpen(app().CnnLocal);
    {
        test::WithoutRootOverride asUser;
        if (!asUser.active())
            GTEST_SKIP() << "permissions cannot be enforced here";
        test::makeDatabaseWritable(db.path(), false);
        for (const char* button : {"dcButYa01", "dcButYa02"}) {
            SCOPED_TRACE(button);
            notes.clear();
            press(button);
            expectCauseAlone(QStringLiteral("数据库文件为只读，无法写入。"));
            EXPECT_FALSE(QFileInfo::exists(copyPath()));
        }
        test::makeDatabaseWritable(db.path(), true);
    }
    EXPECT_TRUE(localFileKept());
    releaseLocalFile();
    EXPECT_EQ(digest(db.path()), before);
    EXPECT_EQ(questions(), 112);
}

// A full disk under the copy: named as such (no advice to quit, which would not help),
// the file untouched and no copy left.
TEST_F(CompactionTest, AFullDiskIsNamedAsSuchAndLeavesTheFileWhole)
{
    test::TinyDisk disk(2048);
    if (!disk.available())
        GTEST_SKIP() << "a small file system cannot be mounted here (needs root)";
    releaseLocalFile();
    const QString moved = disk.path(QStringLiteral("Vexa100.mdb"));
    ASSERT_TRUE(QFile::copy(db.path(), moved));
    const QByteArray before = digest(moved);
    ASSERT_TRUE(disk.fill());
    notes.clear();
    // The window takes the folder and the file when it is made.
    app().ChengXuMuLu = disk.path(QString()) + QLatin1Char('/');
    app().ShuJuKuWenJian = moved;
    app().CnnLocal = localConnectionString(moved, app().ShuJuKuMiMa);
    window = std::make_unique<FrmSuoJian>();
    window->findChild<QPushButton*>(QStringLiteral("dcButYa01"))->click();
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].text, QStringLiteral("无法打开数据库文件：磁盘已满，无法写入数据库文件。"));
    disk.empty();
    EXPECT_FALSE(QFileInfo::exists(disk.path(QStringLiteral("TempOld.mdb"))));
    releaseLocalFile();
    EXPECT_EQ(digest(moved), before);
}
