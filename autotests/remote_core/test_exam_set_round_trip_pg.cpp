// The exam set an examinee is shown carries its source rows whole: questions of four
// kinds with a distinct value in every 总题库 column are drawn by the engine, the
// examinee logs in through the program's exam login and reads the set and both pictures
// through the calls the exam screen makes, before and after the hand-in; every column is
// compared with the source row read as the superuser. What belongs to the answer and its
// explanation (答案, 解答, the second picture and its type) comes only after the hand-in. The server folds the ASCII
// capitals of 选A .. 选E to 选a .. 选e: the client finds them by name all the same.
#include "ExamServerFixture.h"

#include "core/MekSqlKaoShi.h"
#include "core/MekSqlKaoShiLogin.h"
#include "core/MekSqlKaoShiSet.h"
#include "core/MekSqlKu.h"

#include <QFile>
#include <QTemporaryDir>
#include <map>

using namespace vx;
using test::ExamServerTest;

namespace {

const QString kPassword = QStringLiteral("246810");

// The 总题库 columns of the set, compared with the source row as they are.
const char* const kQuestionColumns[] = {"发表号", "用户号", "表情号", "信誉度", "位置",  "阶段",   "类别",   "性质",
                                        "难度",   "试卷号", "问题",   "答题秒数", "选A", "选B",    "选C",    "选D",
                                        "选E",    "图片",   "虚拟金", "答对数", "答题数"};
// Withheld until the hand-in (Null before, the source's after): the right answer, the
// explanation, the type of its picture (which would tell which questions have one) and
// the points earned (which would tell a right answer from a wrong one).
const char* const kWithheldQuestionColumns[] = {"答案", "解答", "图片2"};
const char* const kWithheldExamColumns[] = {"考试得分"};
// The 考题库 columns of the set, compared with the examinee's exam row. 得分数 is the
// exam's points of the question's kind (the category's), never the bank's 得分数.
const char* const kExamColumns[] = {"主键", "考类", "顺序号", "考试人", "考试回答", "考试时间", "标记人", "附加", "得分数"};
// 总题库 columns the set does not carry: the exam screen shows none of them (the plain
// text form of the stem, links, the bank's dates, counters and review fields, the bank's
// own points); the picture bytes come by the picture call, compared below.
const char* const kNotCarried[] = {"发表日期", "修改日期", "排序",   "近关联", "问TXT",  "位图",   "位图2",  "修改数",
                                   "得分数",   "上传数",   "下载数", "评价数", "评价分", "报错人", "报错信息", "审核员",
                                   "审核日期", "评金员"};

class ExamSetRoundTrip : public ExamServerTest {
protected:
    // Question n of type `type`: every column a value of its own (texts name their column
    // and the question), both pictures with bytes of their own.
    bool addQuestion(int n, int type)
    {
        const QString id = paper() + QStringLiteral("-%1").arg(n);
        return test::serverExec(
            QStringLiteral(
                "INSERT INTO 总题库 (用户号, 表情号, 信誉度, 发表日期, 修改日期, 位置, 阶段, 类别, 性质, 难度, 排序, 发表号, 试卷号,"
                " 近关联, 问题, 问TXT, 图片, 位图, 选A, 选B, 选C, 选D, 选E, 答案, 图片2, 位图2, 解答, 答题秒数, 修改数, 答题数,"
                " 答对数, 得分数, 上传数, 下载数, 评价数, 评价分, 报错人, 报错信息, 审核员, 审核日期, 评金员, 虚拟金)"
                " SELECT 'U' || n, 10 + n, 20 + n, timestamp '2021-01-01 08:00:01' + n * interval '1 hour',"
                " timestamp '2022-02-02 09:00:02' + n * interval '1 hour', 'W' || n, 'J' || n, 'L' || n, ?, 'N' || n, 30 + n, ?, ?,"
                " '近' || n, '{\\rtf1 问题' || n || '}', '问TXT' || n, 'gif', decode(repeat(lpad(to_hex(n), 2, '0'), 64 + n), 'hex'),"
                " '{\\rtf1 选A' || n || '}', '{\\rtf1 选B' || n || '}', '{\\rtf1 选C' || n || '}', '{\\rtf1 选D' || n || '}',"
                " '{\\rtf1 选E' || n || '}', ?, 'png', decode(repeat(lpad(to_hex(100 + n), 2, '0'), 32 + n), 'hex'),"
                " '{\\rtf1 解答' || n || '}', 40 + n, 50 + n, 60 + n, 70 + n, 80.5 + n, 90 + n, 100 + n, 110 + n, 1.25 + n,"
                " 'BC' || n, 'BX' || n, 'SH' || n, timestamp '2023-03-03 10:00:03' + n * interval '1 hour', 'PJ' || n, n"
                " FROM (SELECT ?::int AS n) v"),
            {QString::number(type), id, paper(), type == 14 ? QStringLiteral("答%1").arg(n) : QStringLiteral("AB"), n});
    }
    // Columns of the source row, as text (Null as "<null>"), by name, in one read.
    template <std::size_t N>
    static std::map<QString, QString> sourceTexts(const char* table, const char* key, const QVariant& keyValue,
                                                  const char* const (&columns)[N])
    {
        QStringList parts;
        for (const char* c : columns)
            parts << QStringLiteral("coalesce(%1::text, '<null>')").arg(QString::fromUtf8(c));
        const QStringList values = test::serverScalar(QStringLiteral("SELECT concat_ws(chr(31), %1) FROM %2 WHERE %3 = ?")
                                                          .arg(parts.join(QLatin1Char(',')), QString::fromUtf8(table),
                                                               QString::fromUtf8(key)),
                                                      {keyValue})
                                       .toString()
                                       .split(QChar(31));
        std::map<QString, QString> out;
        for (std::size_t i = 0; i < N; ++i)
            out[QString::fromUtf8(columns[i])] = values.value(static_cast<int>(i), QStringLiteral("<missing>"));
        return out;
    }
    // A column of the set's row as the server's text of it (Null as "<null>").
    static QString shownText(const ExamRow& r, const char* column)
    {
        const QVariant v = r.value(QString::fromUtf8(column));
        if (v.isNull())
            return QStringLiteral("<null>");
        if (v.metaType().id() == QMetaType::QDateTime)
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return v.toString();
    }
    // Every carried column of every row equal to its source; the withheld ones Null
    // before the hand-in and equal after.
    void compare(const std::vector<ExamRow>& rows, bool handedIn)
    {
        ASSERT_EQ(rows.size(), 4u);
        for (const ExamRow& r : rows) {
            const QString id = r.text(QStringLiteral("发表号"));
            SCOPED_TRACE(id.toStdString());
            EXPECT_EQ(r.columns.count(), 34);
            const auto question = sourceTexts("总题库", "发表号", id, kQuestionColumns);
            for (const char* c : kQuestionColumns)
                EXPECT_EQ(shownText(r, c), question.at(QString::fromUtf8(c))) << c;
            const auto withheld = sourceTexts("总题库", "发表号", id, kWithheldQuestionColumns);
            for (const char* c : kWithheldQuestionColumns)
                EXPECT_EQ(shownText(r, c), handedIn ? withheld.at(QString::fromUtf8(c)) : QStringLiteral("<null>")) << c;
            const auto exam = sourceTexts("考题库", "主键", r.key(), kExamColumns);
            for (const char* c : kExamColumns)
                EXPECT_EQ(shownText(r, c), exam.at(QString::fromUtf8(c))) << c;
            const auto earned = sourceTexts("考题库", "主键", r.key(), kWithheldExamColumns);
            for (const char* c : kWithheldExamColumns)
                EXPECT_EQ(shownText(r, c), handedIn ? earned.at(QString::fromUtf8(c)) : QStringLiteral("<null>")) << c;
            for (const char* c : kNotCarried)
                EXPECT_TRUE(r.columns.indexOf(QString::fromUtf8(c)) < 0 || QString::fromUtf8(c) == QStringLiteral("得分数"))
                    << c;
            // Both pictures, through the exam screen's picture call; the second (the
            // explanation's) is refused before the hand-in, and no file is left.
            for (const int which : {1, 2}) {
                const QString file = m_dir.path() + QStringLiteral("/p%1.%2").arg(which).arg(which == 1 ? "gif" : "png");
                if (which == 2 && !handedIn) {
                    QFile old(file);
                    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
                    old.close();
                    EXPECT_FALSE(DuChuYcTuPian(id, file, which));
                    EXPECT_FALSE(QFile::exists(file));
                    continue;
                }
                ASSERT_TRUE(DuChuYcTuPian(id, file, which));
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_EQ(f.readAll().toHex(),
                          test::serverScalar(QStringLiteral("SELECT encode(%1, 'hex') FROM 总题库 WHERE 发表号 = ?")
                                                 .arg(which == 1 ? QStringLiteral("位图") : QStringLiteral("位图2")),
                                             {id})
                              .toString()
                              .toLatin1())
                    << which;
            }
        }
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ExamSetRoundTrip, TheSetAnExamineeIsShownCarriesEveryColumnOfItsSourceRows)
{
    ASSERT_TRUE(m_dir.isValid());
    const int types[] = {2, 9, 14, 15};
    for (int n = 1; n <= 4; ++n)
        ASSERT_TRUE(addQuestion(n, types[n - 1]));
    ASSERT_TRUE(addCategory(category(), paperCondition(),
                            {{QStringLiteral("总题数"), 4}, {QStringLiteral("判断题数"), 0}, {QStringLiteral("单选题数"), 1},
                             {QStringLiteral("多选题数"), 1}, {QStringLiteral("填空题数"), 1}, {QStringLiteral("解答题数"), 1},
                             {QStringLiteral("单选题分"), 1.5}, {QStringLiteral("多选题分"), 2.5}, {QStringLiteral("填空题分"), 3.5},
                             {QStringLiteral("解答题分"), 4.5}}));
    ASSERT_GT(addExaminee(category(), QStringLiteral("K1"), {{QStringLiteral("密码"), kPassword}}), 0);
    ASSERT_EQ(ReadKaoLei(category()), 1);
    ASSERT_EQ(ShengCheng_KaoTi(QStringLiteral("K1"), category()), 4);
    ASSERT_TRUE(keepOpen(category()));
    ASSERT_EQ(ReadKaoSheng(category(), QStringLiteral("K1")), 1);
    ASSERT_EQ(recordExamLogin(category(), QStringLiteral("K1"), kPassword, QStringLiteral("张三"), QString(), QString()), 1);

    auto rows = KaoShi_KaoTi(4);
    ASSERT_TRUE(rows.has_value());
    // The exam's points are the category's, by kind.
    ASSERT_EQ(rows->size(), 4u);
    EXPECT_EQ((*rows)[0].value(QStringLiteral("得分数")).toDouble(), 1.5);
    EXPECT_EQ((*rows)[3].value(QStringLiteral("得分数")).toDouble(), 4.5);
    compare(*rows, false);
    // An answer, so that the exam columns carry values of the examinee's.
    ASSERT_TRUE(HuiDa_KaoTi((*rows)[1], QStringLiteral("AB")));
    ASSERT_TRUE(FinishKaoShi().has_value());
    rows = KaoShi_KaoTi(4);
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ((*rows)[1].text(QStringLiteral("考试回答")), QStringLiteral("AB"));
    EXPECT_EQ((*rows)[1].value(QStringLiteral("考试得分")).toDouble(), 2.5);
    compare(*rows, true);
    EXPECT_TRUE(notes.messages.isEmpty());
}
