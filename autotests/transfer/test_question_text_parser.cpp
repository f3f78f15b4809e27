#include "support/TextCases.h"
#include "transfer/MekTextRTF.h"
#include "support/CpuTimer.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace vx;
using vx::test::q;

namespace {

QStringList list(std::initializer_list<const char16_t*> items)
{
    QStringList out;
    for (const char16_t* s : items)
        out << q(s);
    return out;
}

const char16_t* const kCard = u"以上知识已经学会了，点击此处学习下一题。";
const QString kPlaceholder = QStringLiteral("Zol㊣№◆◇□■●○△▲♀♂⊕⊙※");

} // namespace

TEST(SplitQuestionBlocks, BlocksAtBlankLines)
{
    const struct {
        const char* name;
        const char16_t* text;
        bool ok;
        std::initializer_list<const char16_t*> blocks; // on failure: the one empty element
    } cases[] = {
        {"empty", u"", false, {u""}},
        {"heading only", u"第一章 练习题目", false, {u""}},
        {"heading and one question", u"第一章\r\n\r\n题目一", true, {u"第一章", u"题目一"}},
        {"four characters are too few", u"a\r\n\r\nb", false, {u""}},
        {"five are enough", u"ab\r\n\r\nc", true, {u"ab", u"c"}},
        {"several blank lines are one separator", u"标题\r\n\r\n\r\n\r\n题一\r\n\r\n\r\n", true, {u"标题", u"题一"}},
        {"lines of blanks are blank", u"标题\r\n \u3000\t \r\n题一", true, {u"标题", u"题一"}},
        {"a tag alone makes no block", u"标题\r\n\r\n题一\r\n\r\n[单选题]\r\n\r\n题二", true, {u"标题", u"题一", u"题二"}},
        {"nor a tag with a trailing blank", u"标题\r\n\r\n题一\r\n\r\n[多选题] \r\n\r\n题二", true,
         {u"标题", u"题一", u"题二"}},
        {"nor several tags", u"标题\r\n\r\n题一\r\n\r\n [单选题]\u3000[解答题] \r\n\r\n题二", true,
         {u"标题", u"题一", u"题二"}},
        {"a tag line is a blank line", u"标题\r\n\r\n题一\r\n[判断题]\r\nA.对", true, {u"标题", u"题一", u"A.对"}},
        {"tags behind a stem go", u"标题\r\n\r\n题一 [知识题][填空题]", true, {u"标题", u"题一 "}},
        {"a first blank line: empty heading", u"\r\n题一\r\n\r\n题二", true, {u"", u"题一", u"题二"}},
        {"first lines blank", u"  \r\n\r\n\r\n题目一", true, {u"", u"题目一"}},
        {"first line a tag", u"[单选题]\r\n题一\r\n\r\n题二", true, {u"", u"题一", u"题二"}},
        {"only tags", u"[单选题]\r\n\r\n[多选题]", false, {u""}},
        {"lone LF inside a line goes", u"标题\r\n\r\n题\n干", true, {u"标题", u"题干"}},
        {"lone CR inside a line goes", u"标题\r\n\r\n题\r干", true, {u"标题", u"题干"}},
        {"one leading blank per line goes", u"标题\r\n\r\n 题一\r\n   A.甲", true, {u"标题", u"题一\nA.甲"}},
        {"text normalised first", u"标题\r\n\r\n题一\r\nａ、甲\r\n正确答案：Ａ", true, {u"标题", u"题一\nA.甲\n答案:A"}},
    };
    for (const auto& c : cases) {
        MekTextRTF p;
        p.TxtShiTi.WenTi = QStringLiteral("left over");
        EXPECT_EQ(p.SplitQuestionBlocks(q(c.text)), c.ok) << c.name;
        EXPECT_EQ(p.TxtKuai, list(c.blocks)) << c.name;
        EXPECT_EQ(p.TxtKuaiShu, qint32(c.blocks.size()) - 1) << c.name;
        EXPECT_EQ(p.TxtShiTi.WenTi, QString()) << c.name << ": the parsed question is cleared";
    }
}

TEST(SplitQuestionBlocks, PlaceholderTextInsideALineIsALineBreak)
{
    MekTextRTF p;
    EXPECT_TRUE(p.SplitQuestionBlocks(QStringLiteral("标题") + kPlaceholder + kPlaceholder + QStringLiteral("题一")));
    EXPECT_EQ(p.TxtKuai, list({u"标题", u"题一"}));
    EXPECT_TRUE(p.SplitQuestionBlocks(QStringLiteral("标题\r\n\r\n题") + kPlaceholder + QStringLiteral("干")));
    EXPECT_EQ(p.TxtKuai, list({u"标题", u"题\n干"}));
}

TEST(SplitQuestionBlocks, KeepsTheFirst99999QuestionBlocks)
{
    const struct {
        int questions;
        qint32 kept;
    } cases[] = {{99999, 99999}, {100000, 99999}, {100123, 99999}};
    for (const auto& c : cases) {
        QString text = QStringLiteral("标题");
        for (int i = 0; i < c.questions; ++i)
            text += QStringLiteral("\r\n\r\n题") + QString::number(i);
        MekTextRTF p;
        const vx::test::CpuTimer t;
        EXPECT_TRUE(p.SplitQuestionBlocks(text));
        EXPECT_LT(t.elapsed(), 3000);
        EXPECT_EQ(p.TxtKuaiShu, c.kept);
        ASSERT_EQ(p.TxtKuai.size(), qsizetype(c.kept) + 1);
        EXPECT_EQ(p.TxtKuai.last(), QStringLiteral("题") + QString::number(c.kept - 1));
    }
}

TEST(SplitQuestionBlocks, HugeLinesAndRunsStayFast)
{
    const int n = 1 << 19; // 2 M characters, 4 MB of GBK
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"a line of megabytes", QStringLiteral("标题\r\n\r\n") + QStringLiteral("题⒈ａ．").repeated(n)},
        {"runs of blanks", QStringLiteral("标题\r\n\r\n题") + QString(4 * n, QLatin1Char(' ')) + QStringLiteral("一")},
        {"runs of line breaks", QStringLiteral("标题") + QStringLiteral("\r\n").repeated(n) + QStringLiteral("题一")},
        {"runs of tags", QStringLiteral("标题\r\n\r\n题") + QStringLiteral("[单选题]").repeated(n)},
        {"runs of labels", QStringLiteral("标题\r\n\r\n题\r\n") + QStringLiteral("A.B.C.D.E.答案:解答:\r\n").repeated(n / 4)},
        {"placeholders", QStringLiteral("标题") + kPlaceholder.repeated(n / 4)},
    };
    for (const auto& c : cases) {
        MekTextRTF p;
        const vx::test::CpuTimer t;
        p.SplitQuestionBlocks(c.text);
        for (qint32 i = 1; i <= p.TxtKuaiShu; ++i)
            p.ParseQuestionBlock(p.TxtKuai.at(i), true);
        EXPECT_LT(t.elapsed(), 5000) << c.name;
    }
}

TEST(ParseQuestionBlock, TypeDecision)
{
    const struct {
        const char* name;
        const char16_t* block;
        qint16 type, typeFour;
        const char16_t* daAn;
    } cases[] = {
        {"A and B only", u"题\nA.对\nB.错\n答案:A", 1, 1, u"A"},
        {"A and B, two letters", u"题\nA.甲\nB.乙\n答案:AB", 1, 1, u"AB"},
        {"A and B, no answer", u"题\nA.甲\nB.乙", 1, 1, u""},
        {"one letter", u"题\nA.甲\nB.乙\nC.丙\n答案:c", 2, 3, u"C"},
        {"answer in words", u"题\nA.甲\nB.乙\nC.丙\n答案:对", 2, 3, u""},
        {"one letter with E", u"题\nA.甲\nB.乙\nC.丙\nD.丁\nE.戊\n答案:c", 2, 2, u"C"},
        {"bd", u"题\nA.甲\nB.乙\nC.丙\nD.丁\n答案:bd", 8, 9, u"BD"},
        {"bd with E", u"题\nA.甲\nB.乙\nC.丙\nD.丁\nE.戊\n答案:bd", 8, 8, u"BD"},
        {"letters sorted once", u"题\nA.甲\nB.乙\nC.丙\n答案:c, a, C", 8, 9, u"AC"},
        {"empty E label still counts", u"题\nA.甲\nB.乙\nC.丙\nD.丁\nE.\n答案:ab", 8, 8, u"AB"},
        {"fill-in", u"题\n答案:3.14", 14, 14, u"3.14"},
        {"fill-in keeps its lines", u"题\n答案:第一\n第二", 14, 14, u"第一\n第二"},
        {"no label", u"题干\n第二行", 0, 0, u"E"},
        {"answer label alone", u"题\n答案:", 0, 0, u"E"},
        {"answer on the next line", u"题\n答案:\n北京", 0, 0, u"E"},
        {"explanation only", u"题\n解答:说明", 0, 0, u"E"},
        {"answer behind the explanation", u"题\n解答:说明\n答案:x", 14, 14, u"x"},
        {"second answer line is answer text", u"题\n答案:1\n答案:2", 14, 14, u"1\n答案:2"},
    };
    for (const auto& c : cases) {
        for (const bool four : {false, true}) {
            MekTextRTF p;
            EXPECT_TRUE(p.ParseQuestionBlock(q(c.block), four)) << c.name;
            EXPECT_EQ(p.TxtShiTi.XingZhi, four ? c.typeFour : c.type) << c.name << (four ? " (four)" : "");
            EXPECT_EQ(p.TxtShiTi.DaAn, q(c.daAn)) << c.name;
            EXPECT_EQ(p.TxtShiTi.XuanE == MekTextRTF::knowledgeCardOption(), p.TxtShiTi.XingZhi == 0) << c.name;
        }
    }
}

TEST(ParseQuestionBlock, SectionsAndOptions)
{
    const struct {
        const char* name;
        const char16_t* block;
        const char16_t* wenTi;
        std::initializer_list<const char16_t*> xuan; // A to E
        const char16_t* jieDa;
    } cases[] = {
        {"sections in any order", u"题一\n第二行\n解答:说明\n答案:b\nA.甲\nB.乙", u"题一\n第二行", {u" 甲", u" 乙", u"", u"", u""},
         u"说明"},
        {"cut at the first B.", u"题\nA.维生素B.的作用 B.其他", u"题", {u" 维生素", u" 的作用 B.其他", u"", u"", u""}, u""},
        {"options in order only", u"题\nA.甲 C.丙 B.乙 D.丁", u"题", {u" 甲 C.丙", u" 乙 D.丁", u"", u"", u""}, u""},
        {"missing C ends the search", u"题\nA.甲\nB.乙\nD.丁\nE.戊", u"题", {u" 甲", u" 乙\nD.丁\nE.戊", u"", u"", u""}, u""},
        // "B." with its line feed is 3 characters: not empty, so it gets the blank.
        {"empty option inside", u"题\nA.甲\nB.\nC.丙", u"题", {u" 甲", u" ", u" 丙", u"", u""}, u""},
        {"empty option last", u"题\nA.甲\nB.", u"题", {u" 甲", u"", u"", u"", u""}, u""},
        {"14 characters get a blank", u"题\nA.一二三四五六七八九十壹贰", u"题", {u" 一二三四五六七八九十壹贰", u"", u"", u"", u""}, u""},
        {"15 do not", u"题\nA.一二三四五六七八九十壹贰叁", u"题", {u"一二三四五六七八九十壹贰叁", u"", u"", u"", u""}, u""},
        {"the line feed counts", u"题\nA.一二三四五六七八九十壹\nB.x", u"题", {u" 一二三四五六七八九十壹", u" x", u"", u"", u""},
         u""},
        {"and makes 15", u"题\nA.一二三四五六七八九十壹贰\nB.x", u"题", {u"一二三四五六七八九十壹贰", u" x", u"", u"", u""},
         u""},
        {"label blanks trimmed", u"题 \nA.  甲 \n解答: 说明 ", u"题", {u" 甲", u"", u"", u"", u""}, u"说明"},
        {"a first-line label is stem", u"A.甲\nB.乙", u"A.甲\nB.乙", {u"", u"", u"", u"", kCard},
         u""},
    };
    for (const auto& c : cases) {
        MekTextRTF p;
        EXPECT_TRUE(p.ParseQuestionBlock(q(c.block), false)) << c.name;
        EXPECT_EQ(p.TxtShiTi.WenTi, q(c.wenTi)) << c.name;
        const QStringList xuan{p.TxtShiTi.XuanA, p.TxtShiTi.XuanB, p.TxtShiTi.XuanC, p.TxtShiTi.XuanD, p.TxtShiTi.XuanE};
        EXPECT_EQ(xuan, list(c.xuan)) << c.name;
        EXPECT_EQ(p.TxtShiTi.JieDa, q(c.jieDa)) << c.name;
    }
}

TEST(ParseQuestionBlock, ShortBlocksFailWithTheBlockInTheStem)
{
    const struct {
        const char16_t* block;
        const char16_t* wenTi;
    } cases[] = {{u"", u""}, {u"我", u"我"}, {u"  x  ", u"x"}, {u"   ", u""}};
    for (const auto& c : cases) {
        MekTextRTF p;
        p.TxtShiTi.XuanA = QStringLiteral("left over");
        EXPECT_FALSE(p.ParseQuestionBlock(q(c.block), false));
        EXPECT_EQ(p.TxtShiTi.WenTi, q(c.wenTi));
        EXPECT_EQ(p.TxtShiTi.XuanA, QString());
        EXPECT_EQ(p.TxtShiTi.XingZhi, 0);
        EXPECT_EQ(p.TxtShiTi.DaAn, QString());
    }
}

TEST(ParseQuestionBlock, EachParseStartsFromAClearedQuestion)
{
    MekTextRTF p;
    ASSERT_TRUE(p.ParseQuestionBlock(QStringLiteral("题\nA.甲\nB.乙\nC.丙\n答案:A\n解答:因为"), false));
    ASSERT_TRUE(p.ParseQuestionBlock(QStringLiteral("题\n答案:填空"), false));
    EXPECT_EQ(p.TxtShiTi.XuanA, QString());
    EXPECT_EQ(p.TxtShiTi.JieDa, QString());
    EXPECT_EQ(p.TxtShiTi.XingZhi, 14);
}

TEST(MekTextRTF, ReDimClampsAndTheProgramHasOneState)
{
    MekTextRTF p;
    EXPECT_EQ(p.TxtKuai, QStringList{QString()});
    p.ReDimTextBlocks(-3);
    EXPECT_EQ(p.TxtKuaiShu, 0);
    EXPECT_EQ(p.TxtKuai.size(), 1);
    p.ReDimTextBlocks(250000);
    EXPECT_EQ(p.TxtKuaiShu, 99999);
    EXPECT_EQ(p.TxtKuai.size(), 100000);
    EXPECT_EQ(&mekTextRtf(), &mekTextRtf());
}
