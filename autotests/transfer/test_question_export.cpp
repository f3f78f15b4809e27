// The question export through the window: the counts, the work table, the text and RTF
// files, the order and random keys, and what the export does with odd rows and targets.
#include "ImportExportFixture.h"

#include "editor/EditorPalette.h"

#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfText.h"
#include "platform/ui/RichTextBox.h"
#include "transfer/ExportFormat.h"
#include "transfer/RichBoxText.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QTextDocument>

using namespace vx;
using vx::test::ImportExportTest;
using vx::test::StoredQuestion;

namespace {

// Runs the question export from stored rows to finished file and checks what can be seen on the
// way: the prompts, the 导出库 work table, the file and the window's boxes. Two plain tests cover the
// count arithmetic and the text piece of a single question without a window. The ExportTest tests
// store their rows first and make the paper current, then open the window, set its options and
// execute, mostly through exportTo, which returns the decoded file. Two of them feed the exported
// file to the import and compare the stored rows with what was sent.
const QString kPaper = "单机用户K26C0001";

// 30 questions: 10 of types 1 to 7, 20 of types 8 to 15, in a mixed 排序.
QList<StoredQuestion> thirtyQuestions()
{
    QList<StoredQuestion> out;
    for (int i = 0; i < 30; ++i) {
        StoredQuestion q;
        // The number is padded to four digits, so the first ID is 单机用户K26C00010001, which a
        // trigger in FailuresStopBeforeTheFile names literally.
        q.id = kPaper + QString("%1").arg(i + 1, 4, 10, QChar('0'));
        // For i = 9 this gives 1 + 9 % 7 = 3, for i = 29 it gives 8 + 29 % 8 = 13.
        // RtfFileReadsBackWithEveryQuestionInOrder repeats the formula from the question number,
        // so change both together.
        q.type = QString::number(i < 10 ? 1 + i % 7 : 8 + i % 8);
        // Falls from 300 for the first ID to 10 for the last, so an export in paper order lists
        // the IDs backwards and cannot be mistaken for insertion order.
        q.order = (30 - i) * 10;
        q.stem = richBoxRtf(QString("第%1题的题干").arg(i + 1));
        // The options keep a leading blank, and the last two are empty in two ways, as RTF without
        // text and as an empty string. Neither may produce an option line.
        q.options = {richBoxRtf(" 甲"), richBoxRtf(" 乙"), richBoxRtf(" 丙"), richBoxRtf(""), ""};
        q.answer = "AB";
        q.explanation = richBoxRtf("解答");
        out << q;
    }
    return out;
}

// Starts each test with one paper and a target path, but no questions and no window, so a test can
// still change rows, user or version data before it calls open().
struct ExportTest : ImportExportTest {
    QString target;

    void SetUp() override
    {
        ImportExportTest::SetUp();
        addPaper(kPaper);
        target = files.filePath("导出.txt");
    }
    void addThirty()
    {
        for (const StoredQuestion& q : thirtyQuestions())
            addQuestion(kPaper, q);
        makeCurrent(kPaper);
    }
    // Exports with the window as it stands; every question is answered Yes.
    QString exportTo(const QString& path)
    {
        // A window the test has already opened is kept, along with the options it ticked or chose
        // there. Otherwise a new one is opened with its defaults.
        if (!window)
            open();
        if (window->importMode())
            toExport();
        setFile(path);
        // Makes the first message the confirmation of this export, which the tests rely on when
        // they index or skip it. Answers queued in notes.answers have to survive this call, since
        // ExistingTargetAndUnwritableFolder sets them before it calls exportTo.
        notes.clear();
        execute();
        // GB18030 extends GBK with four-byte codes, so characters that GBK lacks can be decoded
        // too.
        return fromGb18030(fileBytes(path));
    }
};

// The type codes of a text export's questions, from their tags, in file order.
QStringList tagsOf(const QString& txt)
{
    QStringList tags;
    // In a text export the tag closes the stem's last line, so a line ending in ']' marks a
    // question. Searching for the last '[' keeps brackets inside the stem out of the tag.
    for (const QString& line : txt.split("\r\n"))
        if (line.endsWith(']'))
            tags << line.mid(line.lastIndexOf('['));
    return tags;
}

} // namespace

TEST(ExportCounts, CountAndShareItems)
{
    // The single-choice share is rounded and the rest goes to the other types, so the two always
    // add up to the total in these rows. Ties go to the even number: 55% of 150 is 82.5 and gives
    // 82, while 45% is 67.5 and gives 68. "全 部" counts as 999999, of which 60% is 599999.4, hence
    // 599999 and 400000.
    const struct {
        const char* count;
        const char* share;
        qint32 total, single, other;
    } cases[] = {
        {"100题", " 60%", 100, 60, 40}, {"150题", " 55%", 150, 82, 68}, {"150题", " 45%", 150, 68, 82},
        {" 20题", " 60%", 20, 12, 8},   {"100题", "100%", 100, 100, 0}, {"100题", "  0%", 100, 0, 100},
        {"全 部", " 60%", 999999, 599999, 400000}, {" 20题", "  5%", 20, 1, 19},
    };
    for (const auto& c : cases) {
        const ExportCounts n = exportCounts(c.count, c.share);
        EXPECT_EQ(n.total, c.total) << c.count << c.share;
        EXPECT_EQ(n.single, c.single) << c.count << c.share;
        EXPECT_EQ(n.other, c.other) << c.count << c.share;
    }
}

TEST(FormatShiTi, TextPieces)
{
    const auto record = [](const char* type, const char* stem, std::initializer_list<const char*> options,
                           const char* answer, const char* explanation) {
        ShiTiRecord r;
        // This code selects the tag and decides whether option lines are written at all.
        r.codes[3] = type;
        r.问题 = richBoxRtf(QString::fromUtf8(stem));
        int i = 0;
        // Options not listed stay as the record creates them, so a case can leave out the trailing
        // ones.
        for (const char* o : options)
            r.选项[i++] = richBoxRtf(QString::fromUtf8(o));
        r.答案 = answer;
        r.解答 = richBoxRtf(QString::fromUtf8(explanation));
        return r;
    };
    // The default options write number, answer and explanation; the bare set turns off all three.
    const ExportOptions all;
    ExportOptions bare;
    bare.numbers = bare.answers = bare.explanations = false;
    // A piece opens with a line holding one blank, then the number padded to at least three
    // digits: 1 gives 001, 1000 stays 1000. A and B are written even when empty, C to E only when
    // they hold more than white space. Stems and options are trimmed, so " 北京" and "a" both end up
    // one blank after their label. Inside a stem empty lines vanish and an indent shrinks to one
    // blank. An ideographic space counts as blank, so an explanation made only of such characters
    // is dropped.
    const struct {
        const char* name;
        ShiTiRecord r;
        qint32 k;
        ExportOptions o;
        const char* piece;
    } cases[] = {
        {"choice with empty C to E", record("2", "\r\n城市？", {" 北京", " 上海", "", " \t", ""}, "A", "见P12。"), 1, all,
         " \r\n001、 城市？ [单选题]\r\nA、 北京\r\nB、 上海\r\n答案： A\r\n解答： 见P12。\r\n"},
        {"A and B even when empty", record("1", "对吗", {"", ""}, "B", ""), 100, all,
         " \r\n100、 对吗 [判断题]\r\nA、 \r\nB、 \r\n答案： B\r\n"},
        {"fill-in: no option lines", record("14", "圆周率", {" 甲"}, "3.14", ""), 1000, all,
         " \r\n1000、 圆周率 [填空题]\r\n答案： 3.14\r\n"},
        {"empty answer still written", record("8", "多选", {"a", "b", "c", "d", "e"}, "", ""), 2, all,
         " \r\n002、 多选 [多选题]\r\nA、 a\r\nB、 b\r\nC、 c\r\nD、 d\r\nE、 e\r\n答案： \r\n"},
        {"blank explanation not written", record("15", "论述", {}, "", "  \r\n\u3000\t\r\n"), 3, all,
         " \r\n003、 论述 [解答题]\r\n答案： \r\n"},
        {"several lines stay several", record("0", "第一行\r\n\r\n  第二行  ", {}, "E", ""), 4, bare,
         " \r\n第一行\r\n 第二行 [知识题]\r\n"},
        {"no number, answer or explanation", record("3", "题", {"甲", "乙", "丙", "丁"}, "A", "解"), 5, bare,
         " \r\n题 [单选题]\r\nA、 甲\r\nB、 乙\r\nC、 丙\r\nD、 丁\r\n"},
        {"a type outside 0 to 15", record("16", "怪", {"甲"}, "A", ""), 6, bare, " \r\n怪\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatShiTi(c.r, c.k, "TXT", c.o), QString::fromUtf8(c.piece)) << c.name;
    // A format name it does not know yields an empty piece instead of falling back to text.
    EXPECT_EQ(FormatShiTi(cases[0].r, 1, "DOC", all), "");
}

TEST_F(ExportTest, ThirtyQuestionsAtHundredAndSixtyPercent)
{
    addThirty();
    // With all keys at 0 beforehand, the later check for keys equal to 0 shows whether any
    // question was passed over when new keys were drawn.
    ASSERT_TRUE(db.exec("Update 总题库 Set 随机数 = 0"));
    const QString txt = exportTo(target);

    ASSERT_EQ(notes.messages.size(), 2);
    EXPECT_TRUE(notes.messages[0].question);
    // The prompt states what the settings ask for, 60% of 100, even though only 30 questions
    // exist. The export then takes the 10 and 20 that are there.
    EXPECT_EQ(notes.messages[0].text,
              "按你的设置，将导出 60 道单选题；40 道其它题。\r\n\r\n有 30 道试题可供选择。请确认：是否继续导出？ ");
    EXPECT_EQ(notes.messages[0].title, "是否继续导出试卷？");
    EXPECT_EQ(notes.messages[1].text, "成功导出了 30 道试题。 OK ！");
    EXPECT_EQ(notes.messages[1].title, kAppTitle);

    EXPECT_EQ(count("Select Count(*) From 导出库"), 30);
    // Abs lets a negative type code count by its size, as with the -3 stored in
    // OddRowsExportWithoutFailing.
    EXPECT_EQ(count("Select Count(*) From 导出库 Where Abs(性质) < 8"), 10);
    EXPECT_TRUE(txt.startsWith("试卷名：试卷单机用户K26C0001\r\n---  ( 随机导出 100 道试题 )\r\n \r\n001、 "));
    EXPECT_EQ(txt.count(" [判断题]") + txt.count(" [单选题]"), 10);
    // Each piece begins with a blank and a line end, and the text before it ends in a line end, so
    // this sequence occurs once per question.
    EXPECT_EQ(txt.count("\r\n \r\n"), 30);
    // Random mode lists the chosen questions by type; every key is new.
    const QStringList tags = tagsOf(txt);
    ASSERT_EQ(tags.size(), 30);
    // Sorting a copy by tag order leaves it unchanged only if the file already had the types
    // grouped that way. The order within one type is random and is not checked.
    QStringList sorted = tags;
    const QStringList order = {"[判断题]", "[单选题]", "[多选题]", "[填空题]", "[解答题]"};
    std::stable_sort(sorted.begin(), sorted.end(), [&](const QString& a, const QString& b) {
        return order.indexOf(a) < order.indexOf(b);
    });
    EXPECT_EQ(tags, sorted);
    EXPECT_EQ(count("Select Count(*) From 总题库 Where 随机数 = 0"), 0);
    EXPECT_EQ(count("Select Count(Distinct 随机数) From 总题库"), 30);
    // The window shows the last question exported.
    EXPECT_FALSE(text("txtFaBiaoID").isEmpty());
    EXPECT_EQ(text("txtDaAn"), "AB");

    // Paper order: by 排序, and the keys stay as they are.
    ASSERT_TRUE(db.exec("Update 总题库 Set 随机数 = 0.5"));
    // In export mode this box means random order when ticked and paper order when cleared. In
    // import mode the same box controls the line break before a short stem.
    tick("CheckKongHang", false);
    // Without the old file no question about replacing it comes up.
    ASSERT_TRUE(QFile::remove(target));
    const QString ordered = exportTo(target);
    EXPECT_TRUE(ordered.contains("---  ( 顺序导出 100 道试题 )\r\n"));
    EXPECT_EQ(count("Select Count(*) From 总题库 Where 随机数 = 0.5"), 30);
    // 排序 falls as the IDs rise: the 30th question comes first, the 10th after the others.
    EXPECT_TRUE(ordered.contains("\r\n \r\n001、 第30题的题干 [多选题]\r\n")) << ordered.left(200).toStdString();
    // The IDs 30 down to 11 fill the first twenty places, so the 10th question, of type 3, gets
    // number 021.
    EXPECT_TRUE(ordered.contains("\r\n \r\n021、 第10题的题干 [单选题]\r\n"));
}

TEST_F(ExportTest, ShareOfFiftyFivePercentAsksEightyTwoAndSixtyEight)
{
    addThirty();
    open();
    toExport();
    choose("Combo题数", "150题");
    choose("Combo比例", " 55%");
    setFile(target);
    // Answers No to the confirmation. The export must stop there, before it fills the work table
    // or creates the file.
    notes.answers = {false};
    execute();
    EXPECT_EQ(notes.texts(),
              QStringList{"按你的设置，将导出 82 道单选题；68 道其它题。\r\n\r\n有 30 道试题可供选择。请确认：是否继续导出？ "});
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(count("Select Count(*) From 导出库"), 0);
}

TEST_F(ExportTest, EverythingForALevelEightUser)
{
    // Set while there is no window yet, so the window opens with this level in force.
    app().MyUserInfo.信誉度 = 8;
    addThirty();
    // A type 0 row in the same paper makes 31 stored questions, yet the final message must still
    // say 30.
    StoredQuestion card;
    card.id = "卡片";
    card.type = "0";
    addQuestion(kPaper, card);
    makeCurrent(kPaper);
    open();
    toExport();
    choose("Combo题数", "全 部");
    const QString txt = exportTo(target);
    EXPECT_TRUE(notes.messages[0].text.startsWith("按你的设置，将导出 599999 道单选题；400000 道其它题。"));
    // The heading repeats the number asked for, not the number written.
    EXPECT_TRUE(txt.contains("---  ( 随机导出 999999 道试题 )"));
    EXPECT_EQ(notes.texts().last(), "成功导出了 30 道试题。 OK ！");
    EXPECT_FALSE(txt.contains("[知识题]")) << "knowledge cards are never exported";
}

TEST_F(ExportTest, OddRowsExportWithoutFailing)
{
    // QVariant keeps a Null apart from an empty string, and both have to load as empty boxes.
    const struct {
        const char* id;
        const char* type;
        QVariant stem, optionA, optionC;
    } odd[] = {
        {"N1", "2", QVariant(), QVariant(), QVariant()},     // Null texts load as empty boxes
        {"N2", "1", "", richBoxRtf("对"), ""},                // empty texts
        {"N3", "16", richBoxRtf("怪题"), "纯文本选项", QVariant()}, // a type outside 0 to 15, plain text stored
        {"N4", "-3", "{\\rtf1 {\\b 粗}体}", QVariant(), QVariant()},
        {"N5", "0", richBoxRtf("卡片"), QVariant(), QVariant()},
    };
    // Plain SQL stores the values exactly as listed. 选B and 答案 are not set at all, which is why
    // the expected text shows them empty.
    for (const auto& q : odd)
        ASSERT_TRUE(db.exec("Insert Into 总题库 (发表号, 试卷号, 性质, 排序, 问题, 选A, 选C, 解答) Values (?, ?, ?, 10, ?, ?, ?, Null)",
                            {q.id, kPaper, q.type, q.stem, q.optionA, q.optionC}));
    makeCurrent(kPaper);
    open();
    toExport();
    tick("CheckKongHang", false); // paper order: 排序, then the type code
    const QString txt = exportTo(target);
    EXPECT_EQ(notes.texts().last(), "成功导出了 4 道试题。 OK ！");
    // The section skips the two heading lines. All rows share 排序 10, so the type decides the
    // order: 1, 2, -3, 16, with -3 sorted as 3. The last two get neither tag nor option lines, so
    // the plain text in option A of N3 does not appear, and the type 0 row is left out.
    EXPECT_EQ(txt.section("\r\n", 2),
              " \r\n001、  [判断题]\r\nA、 对\r\nB、 \r\n答案： \r\n"
              " \r\n002、  [单选题]\r\nA、 \r\nB、 \r\n答案： \r\n"
              " \r\n003、 粗体\r\n答案： \r\n"
              " \r\n004、 怪题\r\n答案： \r\n");

    // The same rows as RTF: every piece a complete document.
    const QString rtfTarget = files.filePath("导出.rtf");
    const QString rtf = exportTo(rtfTarget);
    EXPECT_EQ(notes.texts().last(), "成功导出了 4 道试题。 OK ！");
    EXPECT_TRUE(rtf.endsWith("}"));
}

TEST_F(ExportTest, TextFileImportsBackWithTheSameQuestions)
{
    // The text file shows the same tag for types 2 and 3, and for 8 and 9, so the import has to
    // tell them apart by the number of options. The rows therefore pair five options with 2 and 8,
    // and four with 3 and 9.
    const struct {
        const char* type;
        QStringList options;
        const char* answer;
    } kinds[] = {
        {"1", {" 对", " 错"}, "B"},
        {"2", {" 北京", " 上海", " 广州", " 深圳", " 南京"}, "C"},
        {"3", {" 甲", " 乙", " 丙", " 丁"}, "D"},
        {"8", {" 苹果", " 白菜", " 香蕉", " 土豆", " 梨"}, "ACE"},
        {"9", {" 一", " 二", " 三", " 四"}, "AB"},
        {"14", {}, "3.14"},
    };
    int n = 0;
    for (const auto& k : kinds) {
        StoredQuestion q;
        q.id = QString("Q%1").arg(++n);
        q.type = k.type;
        q.order = n * 10;
        q.stem = richBoxRtf(QString("第%1题：题干文字").arg(n));
        q.options.clear();
        for (const QString& o : k.options)
            q.options << richBoxRtf(o);
        q.answer = k.answer;
        q.explanation = richBoxRtf(QString("见教材P%1。").arg(n));
        addQuestion(kPaper, q);
    }
    makeCurrent(kPaper);
    open();
    toExport();
    // Paper order keeps the exported questions in step with kinds, so the imported rows can be
    // compared by index.
    tick("CheckKongHang", false);
    exportTo(target);
    ASSERT_EQ(notes.texts().last(), "成功导出了 6 道试题。 OK ！");

    addPaper("单机用户K26C0002");
    open();
    tick("CheckGeShi", true);
    setFile(target);
    notes.clear();
    execute();
    ASSERT_EQ(notes.texts().last(), "已成功导入 6 道试题！");
    const QList<QSqlRecord> back = rows("单机用户K26C0002");
    ASSERT_EQ(back.size(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(back[i].value("性质").toString(), kinds[i].type);
        EXPECT_EQ(back[i].value("答案").toString(), kinds[i].answer);
        // Number and tag are gone from the stem, and the import has put a line break in front of
        // it because it is short. The palette test below clears CheckKongHang to avoid that break.
        EXPECT_EQ(rtf::rtfToPlainText(back[i].value("问题").toString()), QString("\r\n第%1题：题干文字").arg(i + 1));
        const char* columns[5] = {"选A", "选B", "选C", "选D", "选E"};
        // value(o) gives an empty string past the end of the list, so options a question never had
        // must come back empty.
        for (int o = 0; o < 5; ++o)
            EXPECT_EQ(rtf::rtfToPlainText(back[i].value(columns[o]).toString()), kinds[i].options.value(o)) << columns[o];
        // After the import this column holds the question's place in the file, counted from 1.
        EXPECT_EQ(back[i].value("下载数").toInt(), i + 1);
    }
}

TEST_F(ExportTest, EveryPaletteCharacterComesBackFromTheTextFile)
{
    // The editor's palette offers these; GBK has no code for some (ḿ, ǹ).
    QStringList groups;
    QString buttons;
    for (const auto& b : editor::paletteCharButtons())
        buttons += b.text();
    groups << buttons;
    for (const auto& list : editor::paletteLists())
        groups << list.items.join(QString());
    // Guards the test itself: if the palette lost these two characters, the round trip would no
    // longer cover anything beyond GBK.
    ASSERT_TRUE(groups.join(QString()).contains(QChar(0x1E3F)) && groups.join(QString()).contains(QChar(0x01F9)));

    // Each group in the stem, the four options and the explanation of a question of its own.
    struct Carried {
        QString stem, a, b, c, d, answer, explanation;
    };
    QList<Carried> sent;
    for (int i = 0; i < groups.size(); ++i) {
        const QString& g = groups[i];
        // Integer division, so option D takes the remainder: a group of 10 splits into 2, 2, 2 and
        // 4. In a group of fewer than four characters A to C receive none, and the leading 甲, 乙 or
        // 丙 keeps them from being empty.
        const qsizetype quarter = g.size() / 4;
        const Carried c{QStringLiteral("第%1组：").arg(i + 1) + g, QStringLiteral("甲") + g.left(quarter),
                        QStringLiteral("乙") + g.mid(quarter, quarter), QStringLiteral("丙") + g.mid(2 * quarter, quarter),
                        QStringLiteral("丁") + g.mid(3 * quarter),
                        QStringLiteral("B"), QStringLiteral("解答") + g};
        StoredQuestion q;
        q.id = QStringLiteral("P%1").arg(i + 1);
        q.type = "2";
        q.order = (i + 1) * 10;
        q.stem = richBoxRtf(c.stem);
        q.options = {richBoxRtf(c.a), richBoxRtf(c.b), richBoxRtf(c.c), richBoxRtf(c.d), ""};
        q.answer = c.answer;
        q.explanation = richBoxRtf(c.explanation);
        addQuestion(kPaper, q);
        sent << c;
    }
    makeCurrent(kPaper);
    open();
    toExport();
    tick("CheckKongHang", false);
    exportTo(target);
    ASSERT_EQ(notes.texts().last(), QStringLiteral("成功导出了 %1 道试题。 OK ！").arg(groups.size()));
    // The byte check is exact, because 0x3F never occurs inside a multi-byte GB18030 code, and no
    // text sent here contains a question mark of its own.
    EXPECT_FALSE(fileBytes(target).contains('?')) << "no character written as '?'";

    addPaper("单机用户K26C0002");
    open();
    tick("CheckKongHang", false); // no line break before a short stem
    tick("CheckJieDa", true);
    setFile(target);
    notes.clear();
    execute();
    ASSERT_EQ(notes.texts().last(), QStringLiteral("已成功导入 %1 道试题！").arg(groups.size()));
    const QList<QSqlRecord> back = rows("单机用户K26C0002");
    ASSERT_EQ(back.size(), sent.size());
    const auto plainOf = [](const QSqlRecord& r, const char* column) {
        return rtf::rtfToPlainText(r.value(QString::fromUtf8(column)).toString());
    };
    for (int i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(groups[i].toStdString());
        const Carried& c = sent[i];
        EXPECT_EQ(back[i].value("性质").toString(), "2");
        EXPECT_EQ(back[i].value("答案").toString(), c.answer);
        EXPECT_EQ(plainOf(back[i], "问题"), c.stem);
        // Options laid out several to a line come back with the blank after their letter:
        // layout, not content.
        const auto option = [&](const char* column) {
            const QString t = plainOf(back[i], column);
            return t.startsWith(QLatin1Char(' ')) ? t.mid(1) : t;
        };
        EXPECT_EQ(option("选A"), c.a);
        EXPECT_EQ(option("选B"), c.b);
        EXPECT_EQ(option("选C"), c.c);
        EXPECT_EQ(option("选D"), c.d);
        EXPECT_EQ(plainOf(back[i], "选E"), QString());
        EXPECT_EQ(plainOf(back[i], "解答"), c.explanation);
    }
}

TEST_F(ExportTest, RtfFileReadsBackWithEveryQuestionInOrder)
{
    addThirty();
    // Goes straight after the opening of the outer RTF group, ahead of the first piece. The \*
    // marks a destination that readers may ignore, so the title text must not show up in the
    // document read back below.
    app().BanBenInfo.格式串 = "{\\*\\vxtitle 标题格式}";
    open();
    toExport();
    tick("CheckKongHang", false);
    const QString rtfTarget = files.filePath("导出.rtf");
    const QString rtf = exportTo(rtfTarget);
    EXPECT_EQ(notes.texts().last(), "成功导出了 30 道试题。 OK ！");
    EXPECT_TRUE(rtf.startsWith("{\\rtf1 {\\*\\vxtitle 标题格式}{\\rtf1\\ansi")) << rtf.left(80).toStdString();
    EXPECT_TRUE(rtf.endsWith("}"));

    QTextDocument doc;
    // Reads the raw bytes, since the string from exportTo has already been decoded and would not
    // test the file's own encoding.
    rtf::RtfReader::readBytes(fileBytes(rtfTarget), doc);
    const QString shown = rtf::plainText(doc);
    EXPECT_TRUE(shown.startsWith("试卷名：试卷单机用户K26C0001\r\n---  ( 顺序导出 100 道试题 )\r\n")) << shown.left(80).toStdString();
    // In paper order: 排序 falls as the IDs rise.
    qsizetype at = 0;
    int k = 0;
    for (int i = 30; i >= 1; --i) {
        ++k;
        const int type = i <= 10 ? 1 + (i - 1) % 7 : 8 + (i - 1) % 8;
        // In RTF the tag follows the number and precedes the stem, whereas the text format puts it
        // after the stem.
        QStringList expected = {QString("%1、 ").arg(k, 3, 10, QChar('0')) + typeTag(type), QString("第%1题的题干").arg(i)};
        // Types 14 and 15 have no option lines. The two blanks after a label are the label's own
        // and the one stored with the option, which RTF keeps and the text format trims.
        if (type <= 13)
            expected << "A、  甲" << "B、  乙" << "C、  丙";
        expected << "答案： AB" << "解答： 解答";
        for (const QString& piece : expected) {
            const qsizetype found = shown.indexOf(piece, at);
            ASSERT_GE(found, 0) << "question " << k << ": " << piece.toStdString();
            at = found + piece.size();
        }
    }
    EXPECT_FALSE(shown.contains("D、")) << "an empty option D is not written";
}

TEST_F(ExportTest, ExistingTargetAndUnwritableFolder)
{
    addThirty();
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();

    open();
    toExport();
    notes.answers = {true, false}; // go on, then do not replace
    exportTo(target);
    EXPECT_EQ(notes.texts().last(), "要存储的文件已经存在！是否覆盖此文件？");
    EXPECT_EQ(fileBytes(target), "old content");

    // The answers are queued afresh for the second run, in the order in which the questions come:
    // confirmation first, then replacement.
    notes.answers = {true, true};
    const QString replaced = exportTo(target);
    EXPECT_EQ(notes.texts().last(), "成功导出了 30 道试题。 OK ！");
    EXPECT_TRUE(replaced.startsWith("试卷名："));

    // The folder does not exist, so the rows load normally and the failure comes only when the
    // file is stored.
    const QString nowhere = files.filePath("no-such-folder/导出.txt");
    exportTo(nowhere);
    EXPECT_EQ(notes.texts().last(), "存储格式文件时出现异常！可能无修改权限！");
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST_F(ExportTest, FailuresStopBeforeTheFile)
{
    addThirty();
    // Each trigger breaks one step: emptying the work table, filling it, or loading a chosen
    // question. The last one really deletes the first question from 总题库, so a case added after it
    // would start with 29.
    const struct {
        const char* name;
        const char* breakIt;
        QStringList messages; // after the confirmation
    } cases[] = {
        {"work table cannot be emptied",
         "Create Trigger t Before Delete On 导出库 Begin Select Raise(Abort, 'no'); End",
         {"导出试题时，清理本地数据库出现异常！", "读取本地数据库中的试题时，出现错误!"}},
        {"work table cannot be filled",
         "Create Trigger t Before Insert On 导出库 Begin Select Raise(Abort, 'no'); End",
         {"导出试题，设置本地数据库的导出数据时，出现异常！", "读取本地数据库中的试题时，出现错误!"}},
        {"a chosen question is gone when it is loaded",
         "Create Trigger t After Insert On 导出库 When New.发表号 = '单机用户K26C00010001' "
         "Begin Delete From 总题库 Where 发表号 = New.发表号; End",
         {"第 30 道试题，发表号 = 单机用户K26C00010001， Error !"}},
    };
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The delete trigger fires once per row, so on an empty work table it would never run and
        // the first case would not fail.
        ASSERT_TRUE(db.exec("Insert Into 导出库 (发表号) Values ('旧')"));
        ASSERT_TRUE(db.exec(c.breakIt));
        open();
        toExport();
        tick("CheckKongHang", false); // paper order: the question of 排序 300 is the last single choice
        exportTo(target);
        // Only the confirmation is skipped. The lists hold no question about replacing the file,
        // so these failures must come before the existing target is considered.
        EXPECT_EQ(notes.texts().mid(1), c.messages);
        EXPECT_EQ(fileBytes(target), "old content") << "an existing file stays as it was";
        // A wait cursor left over from a failed export would stay on the whole application.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // The trigger has to go before the table is emptied, since in the first case it would
        // abort that Delete as well.
        ASSERT_TRUE(db.exec("Drop Trigger t"));
        ASSERT_TRUE(db.exec("Delete From 导出库"));
    }
}

TEST_F(ExportTest, LastQuestionShowsInTheBufferAsLoaded)
{
    // A single row, so the last question exported is known even in random order. It mixes padded
    // texts, Nulls, an unknown 难度 code and a date without leading zeros.
    ASSERT_TRUE(db.exec("Insert Into 总题库 (发表号, 试卷号, 用户号, 性质, 排序, 位置, 难度, 表情号, 信誉度, 发表日期, 修改日期, "
                        "答题秒数, 得分数, 下载数, 问题, 选A, 答案, 问TXT) "
                        "Values ('Q1', ?, ' 某人 ', '1', 70, '0201', 'XX', Null, Null, '2025-01-02 03:04:05', '2025-2-3', "
                        "Null, 1.5, 12, ?, ?, ' B ', ' ')",
                        {kPaper, richBoxRtf("\r\n天是蓝的"), richBoxRtf(" 对")}));
    makeCurrent(kPaper);
    open();
    exportTo(target);
    ASSERT_EQ(notes.texts().last(), "成功导出了 1 道试题。 OK ！");
    // Padding is trimmed, dates lose their time and gain zeros, so 2025-2-3 shows as 2025-02-03. A
    // Null 表情号 becomes 100 and a Null 信誉度 becomes 1, while a Null 答题秒数 stays empty. A known code
    // fills its list box too, 0201 giving 上海, but the unknown XX stays only in the code box.
    const struct {
        const char* box;
        const char* shown;
    } fields[] = {
        {"txtFaBiaoID", "Q1"}, {"txtUser", "某人"}, {"txtFields1", "0201"}, {"TextDrop1", "上海"},
        {"txtFields4", "1"},   {"TextDrop4", "判断题"}, {"txtFields5", "XX"}, {"TextDrop5", ""},
        {"txtBiaoQing", "100"}, {"txtXinYu", "1"},   {"txtFaBiaoRi", "2025-01-02"}, {"txtXiuGaiRi", "2025-02-03"},
        {"txtShunXu", "70"},   {"txtMiaoShu", ""},    {"txtDeFenShu", "1.5"}, {"txtXiaZaiShu", "12"},
        {"TextNeiRong", ""},   {"txtDaAn", "B"},
    };
    for (const auto& f : fields)
        EXPECT_EQ(text(f.box), QString::fromUtf8(f.shown)) << f.box;
    // The rich text boxes are not trimmed: the leading line break and blank belong to the stored
    // text.
    EXPECT_EQ(child<ui::RichTextBox>("RtxtBox1")->text(), "\r\n天是蓝的");
    EXPECT_EQ(child<ui::RichTextBox>("RtxtBox2")->text(), " 对");
}
