// The two question files written by the project in GBK, read the way the import reads
// them, with every line-end form and without the heading line; and the bytes files
// that once broke the parser.
#include "../../fuzz/question_text_checks.h"
#include "platform/text/GbkCodes.h"
#include "platform/text/TextFile.h"
#include "support/TextCases.h"
#include "transfer/MekTextRTF.h"
#include "support/CpuTimer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;
using vx::test::q;

namespace {

struct ExpectedQuestion {
    const char16_t* block;
    qint16 type;         // without the four-option preference
    qint16 typeFour;     // with it
    const char16_t* wenTi;
    const char16_t* xuan[5];
    const char16_t* daAn;
    const char16_t* jieDa;
    bool parsed = true;
};

const char16_t* const kCard = u"以上知识已经学会了，点击此处学习下一题。";

const std::vector<ExpectedQuestion> kWellFormed = {
    {u"1.下列城市中，哪个是中国的首都？\nA.北京\nB.上海\nC.广州\nD.深圳\n答案:A\n解答:北京是首都。", 2, 3,
     u"1.下列城市中，哪个是中国的首都？", {u" 北京", u" 上海", u" 广州", u" 深圳", u""}, u"A", u"北京是首都。"},
    {u"2.下列哪些是水果？ \nA.苹果 B.白菜\nC.香蕉 D.土豆\n答案:ac\n解答:苹果和香蕉是水果。", 8, 9,
     u"2.下列哪些是水果？", {u" 苹果", u" 白菜", u" 香蕉", u" 土豆", u""}, u"AC", u"苹果和香蕉是水果。"},
    {u"3、地球是圆的。\nA.对\nB.错\n答案:A", 1, 1, u"3、地球是圆的。", {u" 对", u" 错", u"", u"", u""}, u"A", u""},
    {u"4.圆周率约等于多少？\n答案:3.14", 14, 14, u"4.圆周率约等于多少？", {u"", u"", u"", u"", u""}, u"3.14", u""},
    {u"第五题 多行题干：\n这是题干的第二行，\n以制表符开头的第三行。\nA.选项甲\nB.选项乙\n"
     u"C.这是一个足够长的选项文字，超过十五个字符\nD.选项丁\nE.选项戊\n答案:e\n解答:第五题的解答。",
     2, 2, u"第五题 多行题干：\n这是题干的第二行，\n以制表符开头的第三行。",
     {u" 选项甲", u" 选项乙", u"这是一个足够长的选项文字，超过十五个字符", u" 选项丁", u" 选项戊"}, u"E", u"第五题的解答。"},
    {u"6、知识卡片：水在零度结冰。", 0, 0, u"6、知识卡片：水在零度结冰。", {u"", u"", u"", u"", kCard}, u"E", u""},
};

const std::vector<ExpectedQuestion> kMalformed = {
    // Two options: true/false, whatever the answer says.
    {u"1、两个选项却有两个字母的答案\nA.正确\nB.错误\n答案:AB", 1, 1, u"1、两个选项却有两个字母的答案",
     {u" 正确", u" 错误", u"", u"", u""}, u"AB", u""},
    // Without "C." the search stops: "D." stays inside option B.
    {u"2、缺少C选项的题\nA.甲\nB.乙\nD.丁\n答案:D", 1, 1, u"2、缺少C选项的题",
     {u" 甲", u" 乙\nD.丁", u"", u"", u""}, u"D", u""},
    // The answer on the next line begins with a line break: no answer, a knowledge card.
    {u"3、答案在下一行的题\n答案:\n北京", 0, 0, u"3、答案在下一行的题", {u"", u"", u"", u"", kCard}, u"E", u""},
    // A label on the first line is stem text; the answer makes it a fill-in.
    {u"A.标签在第一行的块\nB.第二个\n答案:B", 14, 14, u"A.标签在第一行的块\nB.第二个",
     {u"", u"", u"", u"", u""}, u"B", u""},
    {u"我", 0, 0, u"我", {u"", u"", u"", u"", u""}, u"", u"", false},
    // "data." became "datA."; the second "答案:" line belongs to the answer.
    {u"6、The datA. is wrong\n答案:对\n答案:第二个答案行\n解答:见教材第十二页", 14, 14, u"6、The datA. is wrong",
     {u"", u"", u"", u"", u""}, u"对\n答案:第二个答案行", u"见教材第十二页"},
    // "·" became "."; option A ends at the first "B.".
    {u"7、维生素.B的作用\nA.维生素B.的作用 B.其他\nC.都不是\n答案: b d", 8, 9, u"7、维生素.B的作用",
     {u" 维生素", u" 的作用 B.其他", u" 都不是", u"", u""}, u"BD", u""},
};

QByteArray fixtureBytes(const QString& name)
{
    QFile f(QStringLiteral(VX_TEST_DATA_DIR "/transfer/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file's lines (CR LF in the fixture) joined again with other line ends. Blank
// lines keep CR LF in the mixed copy: a line ending in LF followed by an empty line
// ending in CR would read as one LF CR line end.
QByteArray withLineEnds(const QByteArray& crlf, const QList<QByteArray>& ends)
{
    const QList<QByteArray> lines = crlf.split('\n');
    QByteArray out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        const bool ended = line.endsWith('\r');
        if (ended)
            line.chop(1);
        out += line;
        if (ended)
            out += line.isEmpty() ? QByteArray("\r\n") : ends.at(i % ends.size());
    }
    return out;
}

void expectQuestion(const TxtShiTiRecord& got, const ExpectedQuestion& want, bool four, const std::string& where)
{
    SCOPED_TRACE(where + (four ? " (four-option codes)" : ""));
    EXPECT_EQ(got.XingZhi, four ? want.typeFour : want.type);
    EXPECT_EQ(got.WenTi, q(want.wenTi));
    const QString* xuan[] = {&got.XuanA, &got.XuanB, &got.XuanC, &got.XuanD, &got.XuanE};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(*xuan[i], q(want.xuan[i])) << "option " << char('A' + i);
    EXPECT_EQ(got.DaAn, q(want.daAn));
    EXPECT_EQ(got.JieDa, q(want.jieDa));
}

// Reads the bytes as a file, splits and parses every block.
void expectFile(const QByteArray& bytes, const QString& heading, const std::vector<ExpectedQuestion>& questions,
                const std::string& where)
{
    SCOPED_TRACE(where);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("题库.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    MekTextRTF parser;
    ASSERT_TRUE(parser.SplitQuestionBlocks(ReadTextFile(path)));
    ASSERT_EQ(parser.TxtKuaiShu, qint32(questions.size()));
    ASSERT_EQ(parser.TxtKuai.size(), qsizetype(questions.size() + 1));
    EXPECT_EQ(parser.TxtKuai.at(0), heading);
    for (size_t i = 0; i < questions.size(); ++i) {
        const std::string block = "block " + std::to_string(i + 1);
        EXPECT_EQ(parser.TxtKuai.at(qsizetype(i + 1)), q(questions[i].block)) << block;
        for (const bool four : {false, true}) {
            EXPECT_EQ(parser.ParseQuestionBlock(parser.TxtKuai.at(qsizetype(i + 1)), four), questions[i].parsed) << block;
            expectQuestion(parser.TxtShiTi, questions[i], four, block);
        }
    }
}

void expectFixture(const QString& name, const QString& heading, const std::vector<ExpectedQuestion>& questions)
{
    const QByteArray crlf = fixtureBytes(name);
    ASSERT_FALSE(crlf.isEmpty()) << name.toStdString();
    const struct {
        const char* name;
        QList<QByteArray> ends;
    } forms[] = {
        {"CR LF", {"\r\n"}},
        {"LF", {"\n"}},
        {"CR", {"\r"}},
        {"mixed", {"\n", "\r\n", "\r", "\n\r"}},
    };
    for (const auto& form : forms)
        expectFile(withLineEnds(crlf, form.ends), heading, questions, name.toStdString() + ", " + form.name);
    // Without the heading line the file begins with a blank line: an empty heading.
    expectFile(crlf.mid(crlf.indexOf("\r\n") + 2), QString(), questions, name.toStdString() + " without heading");
}

} // namespace

TEST(QuestionFile, WellFormedFileGivesEveryQuestionFieldByField)
{
    expectFixture(QStringLiteral("questions-well-formed.txt"), QStringLiteral("第三章 单元练习"), kWellFormed);
}

TEST(QuestionFile, MalformedFileGivesTheSpecifiedQuestions)
{
    expectFixture(QStringLiteral("questions-malformed.txt"), QStringLiteral("错误格式练习"), kMalformed);
}

TEST(QuestionFile, Utf8FileGivesTheSameQuestionsAsGbk)
{
    // The same file saved as UTF-8 (with and without a byte-order mark) and LF line ends,
    // as Linux editors save it.
    const QString path = QStringLiteral(VX_TEST_DATA_DIR "/transfer/questions-well-formed.txt");
    const QString text = fromGbk(fixtureBytes(QStringLiteral("questions-well-formed.txt")));
    MekTextRTF gbk;
    ASSERT_TRUE(gbk.SplitQuestionBlocks(ReadTextFile(path)));
    for (const QByteArray& mark : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("utf8.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(mark + QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8());
        f.close();
        MekTextRTF utf8;
        ASSERT_TRUE(utf8.SplitQuestionBlocks(ReadTextFile(f.fileName())));
        EXPECT_EQ(utf8.TxtKuai, gbk.TxtKuai) << mark.size();
    }
}

TEST(QuestionFile, FixtureAndFuzzFoundBytesParseWithoutFault)
{
    // Every fixture, including inputs the fuzz target once found faults with.
    const QDir dir(QStringLiteral(VX_TEST_DATA_DIR "/transfer"));
    const QStringList files = dir.entryList({QStringLiteral("*.txt"), QStringLiteral("*.bin")}, QDir::Files);
    ASSERT_GE(files.size(), 3);
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const vx::test::CpuTimer t;
        EXPECT_EQ(fuzzcheck::checkQuestionFileBytes(f.readAll()), QString()) << name.toStdString();
        EXPECT_LT(t.elapsed(), 2000) << name.toStdString();
    }
}
