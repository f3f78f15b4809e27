// The examinee's scoring is no answer oracle: a client holding the shipped certificate
// (as zol, calls typed by hand) stores a candidate answer, asks for its score and keeps
// the candidate when the right count rose. Before the hand-in every ask is refused and
// writes nothing; an administrator's scoring is unchanged; after the hand-in the
// examinee sees the result of what was handed in.
#include "ExamServerFixture.h"

#include "core/MekSqlKaoShi.h"
#include "core/MekSqlKaoShiLogin.h"

using namespace vx;
using test::ExamServerTest;

namespace {

const QString kPassword = QStringLiteral("246810");
const QString kInsufficientPrivilege = QStringLiteral("42501");

} // namespace

TEST_F(ExamServerTest, TheExamineesScoringAnswersNothingBeforeTheHandIn)
{
    // Three single-choice questions whose right answers are B, D and E.
    ASSERT_TRUE(addBank({{2, 3}}));
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 总题库 SET 答案 = (ARRAY['B', 'D', 'E'])[right(发表号, 1)::int]"
                                                " WHERE 试卷号 = ?"),
                                 {paper()}));
    ASSERT_TRUE(addCategory(category(), paperCondition(),
                            {{QStringLiteral("总题数"), 3}, {QStringLiteral("判断题数"), 0}, {QStringLiteral("单选题数"), 3},
                             {QStringLiteral("多选题数"), 0}, {QStringLiteral("填空题数"), 0}, {QStringLiteral("解答题数"), 0}}));
    ASSERT_GT(addExaminee(category(), QStringLiteral("K1"), {{QStringLiteral("密码"), kPassword}}), 0);
    ASSERT_EQ(ReadKaoLei(category()), 1);
    ASSERT_EQ(ShengCheng_KaoTi(QStringLiteral("K1"), category()), 3);
    ASSERT_TRUE(keepOpen(category()));
    ASSERT_EQ(ReadKaoSheng(category(), QStringLiteral("K1")), 1);
    ASSERT_EQ(recordExamLogin(category(), QStringLiteral("K1"), kPassword, QStringLiteral("张三"), QString(), QString()), 1);
    const QString session = examSession();
    ASSERT_FALSE(session.isEmpty());

    test::ClientSession attacker;
    ASSERT_TRUE(attacker.isOpen());
    const QString cat = category();
    const auto store = [&](int n, const QString& letter) {
        return attacker
            .scalar(QStringLiteral("SELECT h.结果 FROM KaoShi_KaoTi('%1', 3) k, HuiDa_KaoTi('%1', k.主键, k.考试回答, k.标记人,"
                                   " k.考试时间, '%2') h WHERE k.顺序号 = %3")
                        .arg(session, letter)
                        .arg(n))
            .toInt();
    };
    const QString ask = QStringLiteral("SELECT 总对数 FROM TongJi_KaoShi('%1', 'K1', '%2')").arg(session, cat);

    // The replay: every candidate of every question is stored and the count asked for.
    const QString statsBefore = examineeValue(cat, QStringLiteral("K1"), QStringLiteral("concat_ws(',', 总对数, 百分分, 总题分)")).toString();
    int asks = 0;
    int refused = 0;
    for (int n = 1; n <= 3; ++n)
        for (const char* letter : {"A", "B", "C", "D", "E"}) {
            ASSERT_EQ(store(n, QString::fromLatin1(letter)), 1);
            ++asks;
            refused += attacker.run(ask) == kInsufficientPrivilege ? 1 : 0;
        }
    EXPECT_EQ(refused, asks);
    // The refusals wrote nothing: the statistics are the draw's.
    EXPECT_EQ(examineeValue(cat, QStringLiteral("K1"), QStringLiteral("concat_ws(',', 总对数, 百分分, 总题分)")).toString(),
              statsBefore);
    // Nor does the program's own call (with its message).
    EXPECT_TRUE(TongJi_KaoShi(QStringLiteral("K1"), cat).isEmpty());
    EXPECT_EQ(notes.texts(), QStringList{app().CuoWuXinXi});

    // An administrator scores the open exam as before: the last candidates (E) hold one
    // right answer.
    setExamSession(QString());
    const QString report = TongJi_KaoShi(QStringLiteral("K1"), cat);
    EXPECT_TRUE(report.contains(QStringLiteral("总对数：1")));
    EXPECT_EQ(examineeValue(cat, QStringLiteral("K1"), QStringLiteral("总对数")).toInt(), 1);

    // Handed in, the examinee sees the result of what was handed in.
    setExamSession(session);
    const auto handIn = FinishKaoShi();
    ASSERT_TRUE(handIn.has_value());
    EXPECT_TRUE(handIn->taken);
    EXPECT_EQ(attacker.scalar(ask).toInt(), 1);
    EXPECT_EQ(attacker.run(ask), QString());
    EXPECT_EQ(store(1, QStringLiteral("B")), 0); // and no answer changes any more
    EXPECT_EQ(attacker.scalar(ask).toInt(), 1);
}
