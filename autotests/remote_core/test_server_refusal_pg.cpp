// Every checked server function whose result no client contract fixes answers the one
// refusal value (kServerRefusal) to a session that is not live, and changes nothing.
#include "ExamServerFixture.h"

#include "core/ServerCall.h"
#include "platform/db/SqlValues.h"
#include "platform/db/SqlValues.h"

using namespace vx;

namespace {

class ServerRefusal : public test::ExamServerTest {};

QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }

} // namespace

TEST_F(ServerRefusal, EveryDeadSessionGetsTheOneRefusalAndChangesNothing)
{
    const QString cat = category();
    const QString examinee = QStringLiteral("R1");
    const QString paperId = paper();
    ASSERT_TRUE(addCategory(cat, paperCondition()));
    ASSERT_GE(addExaminee(cat, examinee), 0);
    ASSERT_TRUE(addBank({{0, 2}, {2, 1}}));
    const QString question = paperId + QStringLiteral("-00-001");
    const qint64 row = test::serverScalar(QStringLiteral("SELECT max(主键) FROM 考生表 WHERE 考类 = ?"), {cat}).toLongLong();
    const QString day = QStringLiteral("2026-03-04 10:20:30");

    // Every kind of session that is not live, of an account and of an examinee.
    std::vector<std::pair<std::string, QVariant>> sessions = {
        {"Null", nullText()},
        {"account, unknown", test::unknownSession()},
        {"account, ended", test::endedSession(QStringLiteral("Zol"))},
        {"account, expired", test::expiredSession(QStringLiteral("Zol"))},
    };
    for (const auto& [name, token] : deadExamineeSessions(cat, examinee))
        if (std::string(name) != "an administrator's")
            sessions.emplace_back(std::string("examinee, ") + name, token);

    const struct {
        const char* statement;
        QVariantList rest;
    } calls[] = {
        // the exam engine
        {"SELECT 结果 FROM SaveUsedMinutes(?, ?)", {false}},
        {"SELECT 结果 FROM FinishKaoShi(?)", {}},
        {"SELECT 结果 FROM DeleteKaoTi(?, ?, ?)", {examinee, cat}},
        {"SELECT 结果 FROM RandomKaoShengPasswords(?, ?)", {cat}},
        {"SELECT 结果 FROM KaoSheng_JieSuo(?, ?, ?)", {cat, examinee}},
        {"SELECT 结果 FROM ShengCheng_KaoTi(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?::timestamp)",
         {examinee, cat, QStringLiteral("[\"%1\"]").arg(question), 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 60, day}},
        {"SELECT 结果 FROM TongJi_KaoLei(?, ?)", {cat}},
        {"SELECT 结果 FROM PaiMing_KaoLei(?, ?)", {cat}},
        {"SELECT 结果 FROM HuiDa_KaoTi(?, ?, ?, ?, ?::timestamp, ?)", {row, QString(), QString(), nullText(), QStringLiteral("A")}},
        {"SELECT 结果 FROM KaoSheng_TianJia(?, ?, ?, ?::timestamp)", {cat, QStringLiteral("R2"), day}},
        {"SELECT 结果 FROM KaoLei_ShanChuKaoTi(?, ?)", {cat}},
        // the paper exchange
        {"SELECT 结果 FROM TongJi_ShiJuan(?, ?)", {paperId}},
        {"SELECT 结果 FROM XiaZai_JiaGe(?, ?, ?::smallint)", {paperId, 1}},
        {"SELECT 结果 FROM YuLiu_FaBiaoHao(?, ?, ?)", {paperId, paperId + QStringLiteral("NEW")}},
        {"SELECT 结果 FROM ShanChu_YcShiTi(?, ?, ?)", {paperId, question}},
        {"SELECT 结果 FROM ShenHe_ShiJuan(?, ?, ?::timestamp)", {paperId, day}},
        {"SELECT 结果 FROM FanXiang_ShenHe(?, ?, ?::timestamp)", {paperId, day}},
        {"SELECT 结果 FROM SheZhi_XinYuDu(?, ?, ?, ?::timestamp)", {paperId, 3, day}},
        {"SELECT 结果 FROM SheZhi_XuNiJin(?, ?, ?)", {paperId, 3}},
        {"SELECT 结果 FROM ShanChu_ShiJuan(?, ?)", {paperId}},
        // the developer console
        {"SELECT 结果 FROM MekSql_ZhiXing(?, ?, ?)", {QStringLiteral("DELETE FROM 考生表"), nullText()}},
        {"SELECT 结果 FROM MekSql_DuQu(?, ?)", {QStringLiteral("SELECT count(*) FROM 用户表")}},
    };
    const QString before = test::allTablesDigest();
    ASSERT_FALSE(before.isEmpty());
    for (const auto& c : calls) {
        for (const auto& [name, token] : sessions) {
            const auto outcome = callServer(QString::fromUtf8(c.statement), QVariantList{token} + c.rest);
            EXPECT_TRUE(outcome.refused()) << c.statement << " with " << name << ": kind " << int(outcome.kind)
                                           << ", value " << outcome.value;
            EXPECT_EQ(db::intOr(db::field(outcome.row, QStringLiteral("结果")), 0), kServerRefusal) << c.statement;
        }
    }
    EXPECT_EQ(test::allTablesDigest(), before);
}
