// The question import through the window: the rows it writes, its options, its refusals
// in order, failed saves, question IDs and the page number of an explanation.
#include "ImportExportFixture.h"

#include "core/Clock.h"
#include "core/PaperCounts.h"
#include "core/RecordIds.h"
#include "platform/rtf/RtfText.h"
#include "platform/ui/RichTextBox.h"
#include "support/ScopedSeam.h"
#include "support/TestClock.h"
#include "transfer/PageNumber.h"
#include "transfer/QuestionImport.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace vx;
using vx::test::ImportExportTest;

namespace {

const QString kPaper = "单机用户K26C0001";

// A heading and six questions in the forms teachers write.
const QStringList kSixQuestions = {
    "第一章　练习题",
    "",
    "1、下列城市中，哪个是中国的首都？",
    "A、北京",
    "B、上海",
    "C、广州",
    "D、深圳",
    "答案：A",
    "解析：见教材P12。",
    "",
    "2、下列哪些是水果？",
    "A.苹果",
    "B.白菜",
    "C.香蕉",
    "D.土豆",
    "答案：ac",
    "解答：第45页有说明。",
    "",
    "3、地球是圆的。",
    "A.对",
    "B.错",
    "答案：A",
    "",
    "4、圆周率约等于多少？",
    "答案：3.14",
    "解析：第十二页",
    "",
    "5、五个选项的题",
    "A.甲",
    "B.乙",
    "C.丙",
    "D.丁",
    "E.戊",
    "答案：E",
    "",
    "6、知识卡片：水在零度结冰。",
};

QString col(const QSqlRecord& r, const char* name) { return r.value(QString::fromUtf8(name)).toString(); }
QString plain(const QSqlRecord& r, const char* name) { return rtf::rtfToPlainText(col(r, name)); }

struct ImportTest : ImportExportTest {
    test::TestClock clock{QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53))};

    void SetUp() override
    {
        ImportExportTest::SetUp();
        addPaper(kPaper);
    }
    // Imports the file with the window as it stands; the confirmation is answered Yes.
    void import(const QString& path)
    {
        if (!window)
            open();
        setFile(path);
        notes.clear();
        execute();
    }
};

} // namespace

TEST_F(ImportTest, SixQuestionsBecomeRowsOfThePaper)
{
    fillPaper(kPaper, 3);
    makeCurrent(kPaper);
    open();
    choose("ComboDrop1", "上海");
    choose("ComboDrop5", "困难");
    import(writeFile("six.txt", kSixQuestions));

    ASSERT_EQ(notes.messages.size(), 2);
    EXPECT_TRUE(notes.messages[0].question);
    EXPECT_EQ(notes.messages[0].text, "初步查明，源文件中共有 6 道试题。\r\n\r\n请确认：是否继续导入？ 执行导入操作后，无法逆转数据库！");
    EXPECT_EQ(notes.messages[0].title, "是否继续导入试卷？");
    EXPECT_EQ(notes.messages[1].text, "已成功导入 6 道试题！");
    EXPECT_EQ(notes.messages[1].title, "O K !");

    const QList<QSqlRecord> all = rows(kPaper);
    ASSERT_EQ(all.size(), 9);
    const struct {
        const char* type;
        const char* answer;
        int seconds;
        double points;
        int page;
        const char* digest;
    } expected[] = {
        {"2", "A", 60, 1, 12, "下列城市中，哪个是中国的首都？北京上海广州深圳见教材P12。"},
        {"8", "AC", 90, 2, 45, "下列哪些是水果？苹果白菜香蕉土豆第45页有说明。"},
        {"1", "A", 60, 1, 0, "地球是圆的。对错"},
        {"14", "3.14", 90, 2, 0, "圆周率约等于多少？第十二页"},
        {"2", "E", 60, 1, 0, "五个选项的题甲乙丙丁戊"},
        {"0", "E", 120, 0.5, 0, "知识卡片：水在零度结冰。以上知识已经学会了，点击此处学习下一题。"},
    };
    for (int i = 0; i < 6; ++i) {
        const QSqlRecord& r = all[3 + i];
        const auto& e = expected[i];
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(col(r, "性质"), e.type);
        EXPECT_EQ(col(r, "答案"), e.answer);
        EXPECT_EQ(r.value("排序").toInt(), (3 + 1 + i) * 10);
        EXPECT_EQ(r.value("答题秒数").toInt(), e.seconds);
        EXPECT_DOUBLE_EQ(r.value("得分数").toDouble(), e.points);
        EXPECT_EQ(r.value("下载数").toInt(), e.page);
        EXPECT_EQ(col(r, "问TXT"), e.digest);
        EXPECT_EQ(r.value("表情号").toInt(), 102);
        EXPECT_EQ(r.value("信誉度").toInt(), 1);
        EXPECT_EQ(col(r, "发表号"), kPaper + QString("%1").arg(4 + i, 4, 10, QChar('0')));
        EXPECT_EQ(col(r, "用户号"), "单机用户");
        EXPECT_EQ(col(r, "发表日期"), "2026-03-14");
        EXPECT_EQ(col(r, "修改日期"), "2026-03-14");
        EXPECT_EQ(col(r, "位置"), "0201");
        EXPECT_EQ(col(r, "阶段"), "01");
        EXPECT_EQ(col(r, "类别"), "0101");
        EXPECT_EQ(col(r, "难度"), "05");
        EXPECT_EQ(col(r, "图片"), "");
        EXPECT_EQ(r.value("随机数").toDouble(), 0.0);
    }
    // The texts as the boxes give them: a line break before the short stems, the number
    // gone, options with their leading blank.
    EXPECT_EQ(plain(all[3], "问题"), "\r\n下列城市中，哪个是中国的首都？");
    EXPECT_EQ(plain(all[3], "选A"), " 北京");
    EXPECT_EQ(plain(all[3], "选E"), "");
    EXPECT_EQ(plain(all[3], "解答"), "见教材P12。");
    EXPECT_EQ(plain(all[8], "选E"), "以上知识已经学会了，点击此处学习下一题。");
    ui::RichTextBox box;
    box.setText("\r\n下列城市中，哪个是中国的首都？");
    EXPECT_EQ(col(all[3], "问题"), box.textRtf());
    EXPECT_TRUE(col(all[3], "问题").contains("\\fs40"));

    // The paper is recounted; the window shows the count and the last question.
    EXPECT_EQ(count("Select 总题数 From 试卷库 Where 编号 = ?", {kPaper}), 9);
    EXPECT_EQ(count("Select 知识题数 From 试卷库 Where 编号 = ?", {kPaper}), 1);
    EXPECT_EQ(count("Select 多选题数 From 试卷库 Where 编号 = ?", {kPaper}), 1);
    EXPECT_EQ(app().DangQianShiJuan.总题数, 9);
    EXPECT_EQ(child<QLabel>("LabShiJuan")->text(), "9道");
    EXPECT_EQ(text("txtFaBiaoID"), kPaper + "0009");
    EXPECT_EQ(text("txtFields4"), "0");
    EXPECT_EQ(text("TextDrop4"), "知识卡片");
    EXPECT_EQ(text("txtShunXu"), "90");
    EXPECT_EQ(text("txtDaAn"), "E");
    EXPECT_EQ(child<ui::RichTextBox>("RtxtBox1")->text(), "\r\n知识卡片：水在零度结冰。");
}

TEST_F(ImportTest, StoredCountsAfterAnImportAreTheWholePapersCounts)
{
    // The paper holds questions of several kinds already, one with a picture and one
    // reviewed; another paper's rows sit between them and the new ones.
    fillPaper(kPaper, 3, "0");
    ASSERT_TRUE(db.exec("Update 总题库 Set 图片 = 'jpg', 信誉度 = 8 Where 发表号 = ?", {kPaper + "0002"}));
    addPaper("单机用户K26C0002");
    fillPaper("单机用户K26C0002", 4, "15");
    ASSERT_TRUE(TongJi_TiShu("单机用户K26C0002"));
    makeCurrent(kPaper);
    const QString nine = "Select 知识题数 || '/' || 判断题数 || '/' || 单选题数 || '/' || 多选题数 || '/' || 填空题数 || '/' || "
                         "解答题数 || '/' || 总题数 || '/' || 未审题数 || '/' || 图片题数 From 试卷库 Where 编号 = ?";
    for (int file = 0; file < 2; ++file) {
        import(writeFile("six.txt", kSixQuestions));
        ASSERT_EQ(notes.texts().last(), "已成功导入 6 道试题！");
        const QString afterImport = db.scalar(nine, {kPaper}).toString();
        ASSERT_TRUE(TongJi_TiShu(kPaper));
        EXPECT_EQ(afterImport, db.scalar(nine, {kPaper}).toString()) << file;
    }
    EXPECT_EQ(db.scalar(nine, {kPaper}).toString(), "5/2/4/2/2/0/15/14/1");
    EXPECT_EQ(db.scalar(nine, {"单机用户K26C0002"}).toString(), "0/0/0/0/0/4/4/4/0") << "the other paper's stay";
}

TEST_F(ImportTest, CheckBoxesShapeTheStoredQuestion)
{
    const QString longStem = "7、" + QString(120, QChar(u'长'));
    QStringList lines = kSixQuestions;
    lines << "" << longStem << "答案：长";
    const QString path = writeFile("seven.txt", lines);
    const struct {
        const char* name;
        bool lineBreak, numbers, explanations, fourOptions;
        const char* stem1;
        const char* explanation2;
        const char* digest2;
        const char* types;
    } cases[] = {
        {"defaults", true, false, true, false, "\r\n下列城市中，哪个是中国的首都？", "第45页有说明。",
         "下列哪些是水果？苹果白菜香蕉土豆第45页有说明。", "2 8 1 14 2 0 14"},
        {"no line break", false, false, true, false, "下列城市中，哪个是中国的首都？", "第45页有说明。",
         "下列哪些是水果？苹果白菜香蕉土豆第45页有说明。", "2 8 1 14 2 0 14"},
        {"numbers kept", true, true, true, false, "\r\n1、下列城市中，哪个是中国的首都？", "第45页有说明。",
         "2、下列哪些是水果？苹果白菜香蕉土豆第45页有说明。", "2 8 1 14 2 0 14"},
        {"no explanations", true, false, false, false, "\r\n下列城市中，哪个是中国的首都？", "",
         "下列哪些是水果？苹果白菜香蕉土豆", "2 8 1 14 2 0 14"},
        {"four-option types", true, false, true, true, "\r\n下列城市中，哪个是中国的首都？", "第45页有说明。",
         "下列哪些是水果？苹果白菜香蕉土豆第45页有说明。", "3 9 1 14 2 0 14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db.exec("Delete From 总题库"));
        makeCurrent(kPaper);
        open();
        tick("CheckKongHang", c.lineBreak);
        tick("CheckBianHao", c.numbers);
        tick("CheckJieDa", c.explanations);
        tick("CheckGeShi", c.fourOptions);
        import(path);
        const QList<QSqlRecord> all = rows(kPaper);
        ASSERT_EQ(all.size(), 7);
        EXPECT_EQ(plain(all[0], "问题"), c.stem1);
        EXPECT_EQ(plain(all[1], "解答"), c.explanation2);
        EXPECT_EQ(col(all[1], "问TXT"), c.digest2);
        EXPECT_EQ(all[1].value("下载数").toInt(), 45) << "the page is kept even without the explanation";
        QStringList types;
        for (const QSqlRecord& r : all)
            types << col(r, "性质");
        EXPECT_EQ(types.join(' '), c.types);
        // A stem of 110 characters or more never gets the line break.
        EXPECT_EQ(plain(all[6], "问题"), c.numbers ? longStem : longStem.mid(2));
    }
}

TEST_F(ImportTest, FileWithLfLineEndsGivesTheSameRows)
{
    const QStringList compared = {"性质", "答案", "问TXT", "下载数", "问题", "选A", "选B", "选C", "选D", "选E", "解答", "排序"};
    addPaper("单机用户K26C0002", "单机用户", false);
    open();
    import(writeFile("crlf.txt", kSixQuestions));
    makeCurrent("单机用户K26C0002");
    open();
    import(writeFile("lf.txt", kSixQuestions, "\n"));
    const QList<QSqlRecord> crlf = rows(kPaper);
    const QList<QSqlRecord> lf = rows("单机用户K26C0002");
    ASSERT_EQ(crlf.size(), 6);
    ASSERT_EQ(lf.size(), 6);
    for (int i = 0; i < 6; ++i)
        for (const QString& c : compared)
            EXPECT_EQ(crlf[i].value(c), lf[i].value(c)) << i << " " << c.toStdString();
}

TEST_F(ImportTest, Utf8FileGivesTheSameRowsAsGbk)
{
    const QStringList compared = {"性质", "答案", "问TXT", "问题", "选A", "选B", "选C", "选D", "选E", "解答"};
    addPaper("单机用户K26C0002", "单机用户", false);
    open();
    import(writeFile("gbk.txt", kSixQuestions));
    makeCurrent("单机用户K26C0002");
    open();
    const QString utf8 = files.filePath("utf8.txt");
    QFile f(utf8);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kSixQuestions.join("\n").toUtf8() + "\n");
    f.close();
    import(utf8);
    EXPECT_EQ(notes.texts().last(), QStringLiteral("已成功导入 6 道试题！"));
    const QList<QSqlRecord> gbk = rows(kPaper);
    const QList<QSqlRecord> fromUtf8 = rows("单机用户K26C0002");
    ASSERT_EQ(gbk.size(), 6);
    ASSERT_EQ(fromUtf8.size(), 6);
    EXPECT_EQ(col(fromUtf8[0], "问TXT"), col(gbk[0], "问TXT"));
    EXPECT_TRUE(col(fromUtf8[0], "问TXT").contains(QStringLiteral("中国的首都")));
    for (int i = 0; i < 6; ++i)
        for (const QString& c : compared)
            EXPECT_EQ(gbk[i].value(c), fromUtf8[i].value(c)) << i << " " << c.toStdString();
}

TEST_F(ImportTest, RefusalsComeInOrderAndWriteNothing)
{
    addPaper("他人K26C000001", "他人");
    const QString good = writeFile("good.txt", kSixQuestions);
    QStringList many = {"标题"};
    for (int i = 0; i < 1501; ++i)
        many << "" << QString("第%1题").arg(i + 1);
    const QString tooMany = writeFile("many.txt", many);
    const QString headingOnly = writeFile("heading.txt", {"只有标题没有试题"});
    const QString empty = writeFile("empty.txt", {});

    const struct {
        const char* name;
        QString paper;
        QString file;
        QStringList texts;  // every message, in order
        QString lastTitle;
    } cases[] = {
        {"another user's paper, before the missing file", "他人K26C000001", files.filePath("none.txt"),
         {"这是他人的试卷，你仅能向本人的试卷中导入试题！\r\n\r\n建议您先创建自己的试卷，再导入试题！"}, "提示："},
        {"missing file", kPaper, files.filePath("none.txt"),
         {"左上角指定的文件不存在，无法读取试卷文件！\r\n\r\n请重新设置 .txt 源文件。"}, "文件不存在！"},
        {"a folder is no file", kPaper, files.path() + "/folder.txt",
         {"左上角指定的文件不存在，无法读取试卷文件！\r\n\r\n请重新设置 .txt 源文件。"}, "文件不存在！"},
        {"heading only", kPaper, headingOnly, {"数据文件错误，无法读取试卷！"}, "格式错误！"},
        {"empty file", kPaper, empty, {"数据文件错误，无法读取试卷！"}, "格式错误！"},
        {"1501 blocks, refused before the question whether to go on", kPaper, tooMany,
         {"Txt文件中试题数超过了1500道，请减少试题数后再导入！"}, "试题数太多了！"},
    };
    QDir(files.path()).mkdir("folder.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeCurrent(c.paper);
        open();
        import(c.file);
        EXPECT_EQ(notes.texts(), c.texts);
        ASSERT_FALSE(notes.messages.isEmpty());
        EXPECT_EQ(notes.messages.last().title, c.lastTitle);
        EXPECT_EQ(count("Select Count(*) From 总题库"), 0);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy pointer is gone";
    }

    // A wrong extension cannot reach the window's file box; the import refuses it itself.
    makeCurrent(kPaper);
    ShiTiRecord buffer;
    notes.clear();
    const ImportResult refused = importQuestionFile(files.filePath("missing.rtf"), "RTF", kPaper, {}, buffer);
    EXPECT_FALSE(refused.loopRan);
    EXPECT_EQ(notes.texts(), QStringList{"请重新指定 .txt 格式文件。\r\n\r\n导入试卷必须使用软件支持的 .txt 文件。"});
    EXPECT_EQ(notes.messages[0].title, "文件格式错误！") << "before the missing file";

    // Too many blocks is told before too many questions for the paper.
    fillPaper(kPaper, 8999);
    open();
    import(tooMany);
    EXPECT_EQ(notes.texts().last(), "Txt文件中试题数超过了1500道，请减少试题数后再导入！");
    ASSERT_TRUE(db.exec("Delete From 总题库"));
    makeCurrent(kPaper);

    // No at the confirmation.
    open();
    notes.answers = {false};
    import(good);
    EXPECT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(count("Select Count(*) From 总题库"), 0);

    // A maker-level user may fill another user's paper.
    app().MyUserInfo.信誉度 = 8;
    makeCurrent("他人K26C000001");
    open();
    import(good);
    EXPECT_EQ(notes.texts().last(), "已成功导入 6 道试题！");
}

TEST_F(ImportTest, SequenceIdsTakenByAnyRowAreSkipped)
{
    // Two questions of the paper (the sequence starts at 3, taken), one of another paper
    // under the paper's sequence, one whose longer ID only starts like one.
    for (const auto& [id, paper] : {std::pair{"0001", kPaper}, {"0003", kPaper}, {"0005", QString("X")},
                                    {"00061", QString("X")}})
        ASSERT_TRUE(db.exec("Insert Into 总题库 (发表号, 试卷号, 性质) Values (?, ?, '2')", {kPaper + id, paper}));
    makeCurrent(kPaper);
    import(writeFile("three.txt", {"标题", "", "题一", "", "题二", "", "题三"}));
    ASSERT_EQ(notes.texts().last(), "已成功导入 3 道试题！");
    QStringList ids;
    for (const QSqlRecord& r : rows(kPaper))
        ids << col(r, "发表号").mid(kPaper.size());
    EXPECT_EQ(ids, (QStringList{"0001", "0003", "0004", "0006", "0007"}));
}

TEST_F(ImportTest, PaperHoldsAtMostNineThousandQuestions)
{
    const QString two = writeFile("two.txt", {"标题", "", "题一", "", "题二"});
    const QString one = writeFile("one.txt", {"标题", "", "题一"});
    fillPaper(kPaper, 8999);
    makeCurrent(kPaper);
    open();
    import(two);
    // Refused before the question whether to go on.
    EXPECT_EQ(notes.texts(), QStringList{"导入后，试题总数将超过9000道，一套试卷不要超过9000道题！"});
    EXPECT_EQ(notes.messages.last().title, "试题数太多了！");
    EXPECT_EQ(count("Select Count(*) From 总题库"), 8999);
    import(one);
    EXPECT_EQ(notes.texts().last(), "已成功导入 1 道试题！");
    EXPECT_EQ(count("Select Count(*) From 总题库"), 9000);
    EXPECT_EQ(count("Select 排序 From 总题库 Where 发表号 = ?", {kPaper + "9000"}), 90000);

    ASSERT_TRUE(db.exec("Delete From 总题库 Where 发表号 In (?, ?)", {kPaper + "8999", kPaper + "9000"}));
    import(two);
    EXPECT_EQ(notes.texts().last(), "已成功导入 2 道试题！") << "exactly 9000 is allowed";
}

TEST_F(ImportTest, FailedSaveIsReportedByItsBlockAndCounted)
{
    // The database refuses one question, as it would refuse a value that does not fit.
    ASSERT_TRUE(db.exec("Create Trigger refuse Before Insert On 总题库 When New.问TXT Like '%白菜%' "
                        "Begin Select Raise(Abort, 'refused'); End"));
    open();
    import(writeFile("six.txt", kSixQuestions));
    EXPECT_EQ(notes.texts(),
              (QStringList{"初步查明，源文件中共有 6 道试题。\r\n\r\n请确认：是否继续导入？ 执行导入操作后，无法逆转数据库！",
                           "第 2 题，保存数据异常！", "成功导入 5 道试题！\r\n\r\n但有 1 道试题无法导入！ 未知错误？"}));
    EXPECT_EQ(notes.messages[1].title, "存储异常？");
    EXPECT_EQ(notes.messages[2].title, "异常：");
    const QList<QSqlRecord> all = rows(kPaper);
    ASSERT_EQ(all.size(), 5);
    QStringList ids, orders;
    for (const QSqlRecord& r : all) {
        ids << col(r, "发表号").right(4);
        orders << col(r, "排序");
    }
    EXPECT_EQ(ids, (QStringList{"0001", "0002", "0003", "0004", "0005"})) << "the refused ID is given to the next";
    EXPECT_EQ(orders, (QStringList{"10", "20", "30", "40", "50"}));
    EXPECT_EQ(count("Select 总题数 From 试卷库 Where 编号 = ?", {kPaper}), 5);
}

TEST_F(ImportTest, OddBlocksAndLongTextsAreImportedWhole)
{
    const QString longStem = QString(600, QChar(u'题'));
    const QString longOption = QString(150, QChar(u'项'));
    open();
    import(writeFile("odd.txt", {"标题", "", "我", "", longStem, "A." + longOption, "B.短", "C.丙", "答案：C"}));
    EXPECT_EQ(notes.texts().last(), "已成功导入 2 道试题！");
    const QList<QSqlRecord> all = rows(kPaper);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(col(all[0], "性质"), "0");
    EXPECT_EQ(plain(all[0], "问题"), "\r\n我");
    EXPECT_EQ(plain(all[0], "选E"), "");
    EXPECT_EQ(col(all[0], "答案"), "");
    EXPECT_EQ(plain(all[1], "问题"), longStem);
    EXPECT_EQ(plain(all[1], "选A"), longOption);
    EXPECT_EQ(col(all[1], "性质"), "2");
}

TEST_F(ImportTest, UnknownLookupCodesAreStoredAsTheyStand)
{
    addPaper("单机用户K26C0003", "单机用户", true, {"XX", "01", "0101", "2", "ZZ"});
    open();
    import(writeFile("one.txt", {"标题", "", "题一"}));
    const QList<QSqlRecord> all = rows("单机用户K26C0003");
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(col(all[0], "位置"), "XX");
    EXPECT_EQ(col(all[0], "难度"), "ZZ");
}

TEST_F(ImportTest, TimeBasedIdsDifferWithinOneSecond)
{
    const QString path = writeFile("three.txt", {"标题", "", "题一", "", "题二", "", "题三"});
    for (const QString& paper : {QString("P1234567"), QString("单机用户K26C000001X")}) {
        SCOPED_TRACE(paper.toStdString());
        addPaper(paper);
        // A clock that moves a little at each read, so a wait for the next second ends.
        QDateTime t = clock.time();
        test::ScopedSeam moving(setClockSource, ClockSource([&t] { return t = t.addMSecs(150); }));
        open();
        import(path);
        EXPECT_EQ(notes.texts().last(), "已成功导入 3 道试题！");
        const QList<QSqlRecord> all = rows(paper);
        ASSERT_EQ(all.size(), 3);
        QSet<QString> ids;
        for (const QSqlRecord& r : all) {
            ids.insert(col(r, "发表号"));
            EXPECT_TRUE(col(r, "发表号").startsWith("单机用户")) << col(r, "发表号").toStdString();
        }
        EXPECT_EQ(ids.size(), 3);
    }
}

TEST_F(ImportTest, NoFreeIdWithinThreeSecondsFailsTheBlock)
{
    addPaper("P1234567");
    // The stopped clock's time-based ID is taken already.
    const QString taken = XinBianHao_ShiTi("单机用户", "P1234567");
    ASSERT_TRUE(db.exec("Insert Into 总题库 (发表号, 试卷号) Values (?, 'X')", {taken}));
    open();
    QElapsedTimer waited;
    waited.start();
    import(writeFile("one.txt", {"标题", "", "题一"}));
    EXPECT_GE(waited.elapsed(), 2900);
    EXPECT_LT(waited.elapsed(), 10000);
    EXPECT_EQ(notes.texts().mid(1),
              (QStringList{"第 1 题，保存数据异常！", "成功导入 0 道试题！\r\n\r\n但有 1 道试题无法导入！ 未知错误？"}));
    EXPECT_EQ(count("Select Count(*) From 总题库 Where 试卷号 = 'P1234567'"), 0);
}

TEST(YeMaFromJieDa, PageNumberOfAnExplanation)
{
    const struct {
        const char* explanation;
        qint32 page;
    } cases[] = {
        {"见教材P123。", 123},
        {"第45页", 45},
        {"P0，另见第6页", 6},
        {"第十二页", 0},
        {"见P1234567页", 99999},
        {"p 12", 12},
        {"  ｐ33 ", 33},
        {"Ｐ 7\t8", 78},
        {"见教材P12.5", 12},
        {"见教材P13.5", 14},
        {"第 1 2 页", 12},
        {"第1234567页", 99999},
        {"第12345678页", 0},
        {"第页", 0},
        {"第0页", 0},
        {"这句话很长很长很长很长很长很长很长，见P9", 0},
        {"P", 0},
        {"", 0},
        {"第一页", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(YeMaFromJieDa(QString::fromUtf8(c.explanation)), c.page) << c.explanation;
}

TEST_F(ImportTest, BusyPointerShowsDuringTheRunOnly)
{
    struct CursorNotes : test::RecordingNotifier {
        QList<bool> busy;
        bool askYesNo(const QString& text, const QString& title) override
        {
            busy << (QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::BusyCursor);
            return RecordingNotifier::askYesNo(text, title);
        }
    } cursor;
    open();
    import(writeFile("one.txt", {"标题", "", "题一"}));
    EXPECT_EQ(cursor.busy, QList<bool>{true});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ImportTest, AFileHeldByAnotherProgramIsReportedWithinSecondsAndNothingIsWritten)
{
    const QString path = writeFile("one.txt", {"标题", "", "题一"});
    open();
    // Another connection stands for the other program: SQLite locks per connection.
    const struct {
        const char* name;
        const char* lockMode;
    } holders[] = {
        {"a write transaction", "normal"},
        {"a program that keeps the file to itself", "exclusive"},
    };
    for (const auto& h : holders) {
        SCOPED_TRACE(h.name);
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-program"));
            other.setDatabaseName(db.path());
            ASSERT_TRUE(other.open());
            QSqlQuery q(other);
            ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA locking_mode = %1").arg(QString::fromLatin1(h.lockMode))));
            ASSERT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            ASSERT_TRUE(q.exec(QStringLiteral("Select Count(*) From 试卷库"))); // takes the locks of exclusive mode
            q.finish();
            QElapsedTimer waited;
            waited.start();
            import(path);
            EXPECT_LT(waited.elapsed(), 6000);
            ASSERT_EQ(notes.messages.size(), 1);
            EXPECT_TRUE(notes.messages[0].text.startsWith(QStringLiteral("本地数据库正被其他程序占用")));
            EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
            q.exec(QStringLiteral("ROLLBACK"));
            q.finish();
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other-program"));
        EXPECT_EQ(count("Select Count(*) From 总题库 Where 试卷号 = ?", {kPaper}), 0);
    }
    // Once the other program lets go, the same click imports.
    import(path);
    EXPECT_EQ(notes.texts().last(), QStringLiteral("已成功导入 1 道试题！"));
    EXPECT_EQ(count("Select Count(*) From 总题库 Where 试卷号 = ?", {kPaper}), 1);
}

TEST_F(ImportTest, FilesThatAreNotTextAreRefusedByNameBeforeAnythingIsWritten)
{
    const QByteArray utf8 = kSixQuestions.join("\r\n").toUtf8() + "\r\n";
    // Bytes from a fixed seed: the same "file" on every run.
    QByteArray random;
    quint32 seed = 20261217;
    for (int i = 0; i < 4096; ++i) {
        seed = seed * 1103515245u + 12345u;
        random += char(seed >> 16);
    }
    const QByteArray gbk = toGbk(kSixQuestions.join("\r\n") + "\r\n");
    const struct {
        const char* name;
        QByteArray bytes;
        int line;
    } cases[] = {
        {"utf8-stray-byte.txt", QByteArray(utf8).insert(utf8.indexOf("A、北京"), "\xB0"), 4},
        {"utf8-cut-off.txt", utf8 + QStringLiteral("题").toUtf8().left(2), 37},
        {"random.txt", random, 0}, // wherever its first unreadable byte falls
        {"gbk-with-nul.txt", QByteArray(gbk).insert(gbk.indexOf(toGbk(u"答案：ac")), '\0'), 16},
        {"gbk-stray-byte.txt", QByteArray(gbk).replace(gbk.indexOf(toGbk(u"第十二页")), 1, "\xFF"), 26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = files.filePath(QString::fromLatin1(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        open();
        import(path);
        ASSERT_EQ(notes.messages.size(), 1) << "refused before the count is confirmed";
        const QString text = notes.messages[0].text;
        const QString head = QStringLiteral("文件《%1》第 ").arg(path);
        EXPECT_TRUE(text.startsWith(head)) << text.toStdString();
        if (c.line > 0) {
            EXPECT_TRUE(text.startsWith(head + QString::number(c.line) + QStringLiteral(" 行有无法识别的字符"))) << text.toStdString();
        }
        EXPECT_TRUE(text.endsWith(QStringLiteral("请用文本编辑器检查、修正此文件，存为 GBK 或 UTF-8 编码的 .txt 文件后，再导入。")));
        EXPECT_EQ(notes.messages[0].title, QStringLiteral("文件编码错误！"));
        EXPECT_EQ(count("Select Count(*) From 总题库"), 0);
        EXPECT_EQ(count("Select 总题数 From 试卷库 Where 编号 = ?", {kPaper}), 0);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }

    // The same questions without the stray bytes import, from either encoding.
    open();
    import(writeFile("good.txt", kSixQuestions));
    EXPECT_EQ(notes.texts().last(), QStringLiteral("已成功导入 6 道试题！"));
}
