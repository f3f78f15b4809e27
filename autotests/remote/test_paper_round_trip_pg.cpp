// A paper goes up through the upload window and comes down through the paper browser:
// every column the exchange carries arrives with its value, in another program folder
// as another account, and on the author's own PC again.
#include "remote/RoundTripFixture.h"

using namespace vx;
using test::Row;
using test::Rules;

namespace {

struct RoundTripPgTest : test::RoundTripTest {
    // The paper row's columns that the server or the receiving side decide.
    Rules paperRules() const
    {
        const auto recounted = [](const char* column, int value) {
            return std::pair<QString, test::Rule>{QString::fromUtf8(column),
                                                  {"recounted by the server from its questions", [value](const Row&) { return QVariant(value); }}};
        };
        const auto kept = [](const Row&) { return QVariant(); };
        const auto zero = [](const Row&) { return QVariant(0); };
        Rules rules = {
            {QStringLiteral("排序"), {"not carried by the download: a new local row gets 0", zero}},
            {QStringLiteral("信誉度"), {"a new paper from an account below level 8 gets at most level 6", [](const Row&) { return QVariant(6); }}},
            {QStringLiteral("虚拟金"), {"a new paper from an account below level 8 is free", zero}},
            {QStringLiteral("审核员"), {"the server's review: none for a new paper", kept}},
            {QStringLiteral("审核日期"), {"the server's review: none for a new paper", kept}},
            {QStringLiteral("上传数"), {"not carried by the download: the local default", zero}},
            {QStringLiteral("下载数"), {"not carried by the download: the local default", zero}},
            {QStringLiteral("新建日期"), {"not carried by the download: the local default", kept}},
            {QStringLiteral("修改日期"), {"not carried by the download: the local default", kept}},
            {QStringLiteral("总分钟数"), {"local only: the local default", zero}},
            {QStringLiteral("总得分数"), {"local only: the local default", zero}},
        };
        // 30 questions of types i % 16; levels i % 10 arrive as 4..7, so the six of level
        // 0 and 4 are unreviewed (below 5); every one has two pictures.
        for (const auto& r : {recounted("总题数", 30), recounted("知识题数", 1), recounted("判断题数", 2), recounted("单选题数", 12),
                              recounted("多选题数", 12), recounted("填空题数", 2), recounted("解答题数", 1), recounted("未审题数", 6),
                              recounted("图片题数", 30)})
            rules.insert(r);
        return rules;
    }
};

} // namespace

TEST_F(RoundTripPgTest, EveryCarriedColumnArrivesInAnotherProgramFolderAsAnotherAccount)
{
    const QString p = fullPaper();
    const QList<Row> sentPaper = localPaperRows(local, p);
    open();
    upload(p);
    ASSERT_EQ(report(8), QStringLiteral("完成处理的总题数为：30")) << notes.texts().join(QLatin1Char('|')).toStdString();
    const QList<Row> sent = localQuestionRows(local, p);
    ASSERT_EQ(sent.size(), 30);
    w.reset();

    // The other PC: its own program folder, another account.
    receiving.use();
    loggedIn(other, 5);
    notes.clear();
    downloadThroughTheBrowser(p);
    const QList<Row> received = localQuestionRows(receiving, p);
    ASSERT_EQ(received.size(), sent.size()) << notes.texts().join(QLatin1Char('|')).toStdString();
    const Rules rules = questionRules(5, me);
    for (qsizetype k = 0; k < sent.size(); ++k)
        test::expectCarried(sent[k], received[k], rules, sent[k].value(QStringLiteral("发表号")).toString());
    const QList<Row> receivedPaper = localPaperRows(receiving, p);
    ASSERT_EQ(receivedPaper.size(), 1);
    test::expectCarried(sentPaper[0], receivedPaper[0], paperRules(), QStringLiteral("the paper row"));
}

// The author downloads the own paper again: the copy on the author's PC keeps every
// option and text (an upload that lost them once made the re-download empty them).
TEST_F(RoundTripPgTest, ReDownloadOfTheOwnPaperKeepsTheAuthorsOptions)
{
    const QString p = fullPaper();
    open();
    upload(p);
    ASSERT_EQ(report(8), QStringLiteral("完成处理的总题数为：30")) << notes.texts().join(QLatin1Char('|')).toStdString();
    w.reset();
    const QList<Row> before = localQuestionRows(local, p);

    downloadThroughTheBrowser(p);
    const QList<Row> after = localQuestionRows(local, p);
    ASSERT_EQ(after.size(), before.size());
    const QStringList content = {QStringLiteral("问题"), QStringLiteral("问TXT"), QStringLiteral("选A"), QStringLiteral("选B"),
                                 QStringLiteral("选C"), QStringLiteral("选D"), QStringLiteral("选E"), QStringLiteral("答案"),
                                 QStringLiteral("解答"), QStringLiteral("图片"), QStringLiteral("位图"), QStringLiteral("图片2"),
                                 QStringLiteral("位图2"), QStringLiteral("答题秒数"), QStringLiteral("修改数"), QStringLiteral("得分数")};
    for (qsizetype k = 0; k < before.size(); ++k)
        for (const QString& c : content) {
            ASSERT_FALSE(before[k].value(c).isNull()) << c.toStdString();
            EXPECT_EQ(test::comparable(after[k].value(c)), test::comparable(before[k].value(c)))
                << before[k].value(QStringLiteral("发表号")).toString().toStdString() << " " << c.toStdString();
        }
}

// A paper that an earlier upload left without its options and plain texts on the server
// is whole again after the next upload, which replaces its questions.
TEST_F(RoundTripPgTest, TheNextUploadRepairsAPaperStoredWithoutItsOptions)
{
    const QString p = fullPaper();
    open();
    upload(p);
    ASSERT_EQ(report(8), QStringLiteral("完成处理的总题数为：30"));
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 总题库 SET 选a = NULL, 选b = NULL, 选c = NULL, 选d = NULL, 选e = NULL, "
                                                "问txt = NULL WHERE 试卷号 = ?"),
                                 {p}));
    notes.clear();
    upload(p);
    ASSERT_EQ(report(4), QStringLiteral("新修改试题数为：30")) << notes.texts().join(QLatin1Char('|')).toStdString();
    const QList<Row> sent = localQuestionRows(local, p);
    const QList<Row> stored = serverQuestionRows(p);
    ASSERT_EQ(stored.size(), sent.size());
    const Rules rules = questionRules(5, me); // the server has no 随机数
    for (qsizetype k = 0; k < sent.size(); ++k)
        test::expectCarried(sent[k], stored[k], rules, sent[k].value(QStringLiteral("发表号")).toString());
}
