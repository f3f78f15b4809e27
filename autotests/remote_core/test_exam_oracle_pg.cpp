// The examinee's scoring is no answer oracle: a client holding the shipped certificate
// (as zol, calls typed by hand) stores a candidate answer, asks for its score and keeps
// the candidate when the right count rose. Before the hand-in every ask is refused and
// writes nothing; an administrator's scoring is unchanged; after the hand-in the
// examinee sees the result of what was handed in.
#include "ExamServerFixture.h"

#include "core/MekSqlKaoShi.h"
#include "core/MekSqlKaoShiLogin.h"
#include "core/MekSqlKaoShiSet.h"

using namespace vx;
using test::ExamServerTest;

namespace {

const QString kPassword = QStringLiteral("246810");
const QString kInsufficientPrivilege = QStringLiteral("42501");

} // namespace

TEST_F(ExamServerTest, TheExamineesScoringAnswersNothingBeforeTheHandIn)
{
    // Three single-choice questions whose right answers are B, D and E.
    ASSERT_TRUE(addSingleChoiceExamBDE());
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

// An administrator scoring and ranking the category while an examinee still sits writes
// the running results into the examinee's row; the exam login hands them back only once
// the exam is handed in. Every number the login carries is compared with the row.
TEST_F(ExamServerTest, AnAdministratorsScoringOfASittingExamReachesTheExamineeOnlyAfterTheHandIn)
{
    // Three single-choice questions whose right answers are B, D and E.
    ASSERT_TRUE(addSingleChoiceExamBDE());
    for (const char* who : {"K1", "K2"}) {
        ASSERT_GT(addExaminee(category(), QString::fromLatin1(who), {{QStringLiteral("密码"), kPassword}}), 0);
        ASSERT_EQ(ReadKaoLei(category()), 1);
        ASSERT_EQ(ShengCheng_KaoTi(QString::fromLatin1(who), category()), 3);
    }
    ASSERT_TRUE(keepOpen(category()));
    const QString cat = category();
    const auto login = [&] {
        return ReadKaoSheng(cat, QStringLiteral("K1")) == 1
            && recordExamLogin(cat, QStringLiteral("K1"), kPassword, QStringLiteral("张三"), QString(), QString()) == 1;
    };
    // The numbers of the examinee's row as the login handed them to the program, and as
    // the server holds them (the results as a fresh draw leaves them while hidden).
    const auto received = [] {
        const ExamineeInfo& k = app().KaoShengInfo;
        return QStringList{QString::number(k.总题数),   QString::number(k.总对数),   QString::number(k.知识题数),
                           QString::number(k.知识对数), QString::number(k.判断题数), QString::number(k.判断对数),
                           QString::number(k.单选题数), QString::number(k.单选对数), QString::number(k.多选题数),
                           QString::number(k.多选对数), QString::number(k.填空题数), QString::number(k.填空对数),
                           QString::number(k.解答题数), QString::number(k.解答对数), QString::number(double(k.百分分)),
                           QString::number(double(k.总题分)), QString::number(k.考类排名), QString::number(k.登录次数),
                           QString::number(k.考试分钟), QString::number(k.已用分钟), k.考毕否 ? QStringLiteral("t") : QStringLiteral("f")}
            .join(QLatin1Char(','));
    };
    const auto held = [&](bool shown) {
        return examineeValue(cat, QStringLiteral("K1"),
                             QStringLiteral("concat_ws(',', 总题数, %1, 知识题数, %2, 判断题数, %3, 单选题数, %4, 多选题数, %5,"
                                            " 填空题数, %6, 解答题数, %7, %8, 总题分, %9, 登录次数, 考试分钟, 已用分钟, 考毕否)")
                                 .arg(shown ? QStringLiteral("总对数") : QStringLiteral("0"),
                                      shown ? QStringLiteral("知识对数") : QStringLiteral("0"),
                                      shown ? QStringLiteral("判断对数") : QStringLiteral("0"),
                                      shown ? QStringLiteral("单选对数") : QStringLiteral("0"),
                                      shown ? QStringLiteral("多选对数") : QStringLiteral("0"),
                                      shown ? QStringLiteral("填空对数") : QStringLiteral("0"),
                                      shown ? QStringLiteral("解答对数") : QStringLiteral("0"),
                                      shown ? QStringLiteral("百分分") : QStringLiteral("0"),
                                      shown ? QStringLiteral("考类排名") : QStringLiteral("990000")))
            .toString();
    };

    // K1 sits and answers two of three right.
    ASSERT_TRUE(login());
    auto set = KaoShi_KaoTi(3);
    ASSERT_TRUE(set && set->size() == 3u);
    ASSERT_TRUE(HuiDa_KaoTi((*set)[0], QStringLiteral("B")));
    ASSERT_TRUE(HuiDa_KaoTi((*set)[1], QStringLiteral("D")));
    ASSERT_TRUE(HuiDa_KaoTi((*set)[2], QStringLiteral("A")));

    // The administrator scores the category, ranks it and scores K1 alone.
    setExamSession(QString());
    EXPECT_EQ(TongJi_KaoLei(cat), 2);
    EXPECT_TRUE(PaiMing_KaoLei(cat));
    EXPECT_TRUE(TongJi_KaoShi(QStringLiteral("K1"), cat).contains(QStringLiteral("总对数：2")));
    EXPECT_EQ(examineeValue(cat, QStringLiteral("K1"), QStringLiteral("concat_ws(',', 总对数, 单选对数, 百分分, 考类排名, 考毕否)")).toString(),
              QStringLiteral("2,2,66.67,1,f"));

    // K1 logs in again (the sealed exam resumed): the running results stay unseen, in the
    // program's login and in the row a client reads by hand.
    ASSERT_TRUE(login());
    EXPECT_EQ(received(), held(false));
    EXPECT_EQ(received().section(QLatin1Char(','), 0, 1), QStringLiteral("3,0"));
    EXPECT_EQ(checkExamPassword(cat, QStringLiteral("K1"), kPassword), 1);
    EXPECT_EQ(received(), held(false));
    test::ClientSession client;
    ASSERT_TRUE(client.isOpen());
    const QString attempt =
        client.scalar(QStringLiteral("SELECT 尝试 FROM KaoSheng_DengLu_ChangShi('%1', 'K1', '%2')").arg(cat, kPassword)).toString();
    EXPECT_EQ(client.scalar(QStringLiteral("SELECT concat_ws(',', 结果, 总对数, 单选对数, 百分分, 考类排名) FROM KaoSheng_DengLu('%1', false,"
                                           " NULL, NULL, NULL)")
                                .arg(attempt))
                  .toString(),
              QStringLiteral("1,0,0,0,990000"));

    // Handed in, the login shows the results as the server holds them.
    const auto handIn = FinishKaoShi();
    ASSERT_TRUE(handIn.has_value());
    EXPECT_FLOAT_EQ(handIn->percentage, 66.67f);
    ASSERT_TRUE(login());
    EXPECT_EQ(received(), held(true));
    EXPECT_EQ(received().section(QLatin1Char(','), 0, 1), QStringLiteral("3,2"));
    EXPECT_EQ(app().KaoShengInfo.百分分, 66.67f);
    EXPECT_TRUE(notes.messages.isEmpty()) << notes.texts().join(QLatin1Char('|')).toStdString();
}
