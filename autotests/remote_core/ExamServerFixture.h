#pragma once
// The exam engine's tests on the real server: every test works in categories, examinees
// and a question bank of its own (names carry a random tag), as the administrator "Zol"
// with a known password and an account session, and removes them again with every
// session it made.
#include "core/AppState.h"
#include "core/MekSqlKu.h"
#include "core/RemoteSession.h"
#include "support/RecordingNotifier.h"
#include "support/TestServer.h"

#include "platform/db/DbConnection.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <vector>
#include <ostream>

// Texts in the failure messages of these tests as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace vx::test {

inline const QString kExamAdminPassword = QStringLiteral("Exam-admin-9");

class ExamServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_makers.ok());
        ASSERT_TRUE(m_makers.setLevel(QStringLiteral("Zol"), 9));
        ResetYcSqlInfo();
        app().CnnSql = serverString();
        app().SqlNow = QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30));
        signIn(QStringLiteral("Zol"));
    }

    void TearDown() override
    {
        const QString like = QLatin1Char('%') + m_tag + QLatin1Char('%');
        for (const char* sql : {"DELETE FROM 考题库 WHERE 考类 LIKE ?", "DELETE FROM 考生表 WHERE 考类 LIKE ?",
                                "DELETE FROM 考类表 WHERE 考类 LIKE ?", "DELETE FROM 总题库 WHERE 试卷号 LIKE ?",
                                "DELETE FROM vx_sessions WHERE 考类 LIKE ?",
                                "DELETE FROM vx_login_attempts WHERE 考类 LIKE ? OR NOT counted"})
            serverExec(QString::fromUtf8(sql), {like});
        for (const QString& token : m_sessions)
            serverExec(QStringLiteral("DELETE FROM vx_sessions WHERE token_hash = sha256(decode(?, 'hex'))"), {token});
    }

    // A live account session of the user, as the remote login hands it out.
    QString userSession(const QString& user)
    {
        return keep(serverScalar(QStringLiteral("SELECT vx_session_new_user(?)"), {user}).toString());
    }
    // The user as this run's remote login: MyUserInfo.用户号 and a new account session.
    void signIn(const QString& user)
    {
        app().MyUserInfo.用户号 = user;
        setRemoteSession(userSession(user));
    }
    // A live examinee session, as the exam login hands it out.
    QString examineeSession(const QString& cat, const QString& examinee)
    {
        return keep(serverScalar(QStringLiteral("SELECT vx_session_new_examinee(?, ?)"), {cat, examinee}).toString());
    }
    // Ages a session past the idle expiry.
    static bool expire(const QString& token)
    {
        return serverExec(QStringLiteral("UPDATE vx_sessions SET last_used = now() - INTERVAL '13 hours'"
                                         " WHERE token_hash = sha256(decode(?, 'hex'))"),
                          {token});
    }
    // Every session that is no live examinee session of the examinee, by name: none,
    // malformed, unknown, ended, expired, and an administrator's account session.
    std::vector<std::pair<const char*, QString>> deadExamineeSessions(const QString& cat, const QString& examinee)
    {
        const QString ended = examineeSession(cat, examinee);
        serverExec(QStringLiteral("DELETE FROM vx_sessions WHERE token_hash = sha256(decode(?, 'hex'))"), {ended});
        const QString expired = examineeSession(cat, examinee);
        expire(expired);
        return {{"none", QString()},
                {"malformed", QStringLiteral("' OR '1'='1")},
                {"unknown", QString(64, QLatin1Char('0'))},
                {"ended", ended},
                {"expired", expired},
                {"an administrator's", userSession(QStringLiteral("Zol"))}};
    }

    // A name of this test's own: category "考类<tag><suffix>", paper "P<tag><suffix>".
    QString category(const QString& suffix = QStringLiteral("A")) const { return QStringLiteral("考类") + m_tag + suffix; }
    QString paper(const QString& suffix = QStringLiteral("A")) const { return QStringLiteral("P") + m_tag + suffix; }
    // The condition that selects one paper of this test.
    QString paperCondition(const QString& suffix = QStringLiteral("A")) const
    {
        return QStringLiteral("试卷号 = '") + paper(suffix) + QLatin1Char('\'');
    }

    // A category at the reset values with the given condition; columns overrides them.
    bool addCategory(const QString& name, const QString& condition, const std::map<QString, QVariant>& columns = {})
    {
        std::map<QString, QVariant> c{{QStringLiteral("条件串"), condition},
                                      {QStringLiteral("总题数"), 60},    {QStringLiteral("知识题数"), 0},
                                      {QStringLiteral("判断题数"), 10},  {QStringLiteral("单选题数"), 20},
                                      {QStringLiteral("多选题数"), 15},  {QStringLiteral("填空题数"), 10},
                                      {QStringLiteral("解答题数"), 5},   {QStringLiteral("知识题分"), 0.5},
                                      {QStringLiteral("判断题分"), 1},   {QStringLiteral("单选题分"), 1},
                                      {QStringLiteral("多选题分"), 2},   {QStringLiteral("多选半分"), 0.5},
                                      {QStringLiteral("填空题分"), 2},   {QStringLiteral("解答题分"), 5},
                                      {QStringLiteral("总分钟数"), 90}};
        for (const auto& [k, v] : columns)
            c[k] = v;
        return insertRow(QStringLiteral("考类表"), c, {{QStringLiteral("考类"), name}});
    }

    // An examinee row, valid for years (the server takes no exam writes past 有效日);
    // columns add or override values. Its 主键, or -1.
    qint64 addExaminee(const QString& cat, const QString& examinee, const std::map<QString, QVariant>& columns = {})
    {
        std::map<QString, QVariant> c{{QStringLiteral("考类"), cat}, {QStringLiteral("考试人"), examinee},
                                      {QStringLiteral("有效日"), QDateTime(QDate(2099, 1, 1), QTime(0, 0))}};
        for (const auto& [k, v] : columns)
            c[k] = v;
        if (!insertRow(QStringLiteral("考生表"), c, {}))
            return -1;
        return serverScalar(QStringLiteral("SELECT max(主键) FROM 考生表 WHERE 考类 = ? AND 考试人 = ?"), {cat, examinee})
            .toLongLong();
    }

    // The category's exams kept open for years: a draw dates 有效日 20 days from SqlNow,
    // which these tests fix in the past, and the server takes no exam write after it.
    static bool keepOpen(const QString& cat)
    {
        return serverExec(QStringLiteral("UPDATE 考生表 SET 有效日 = '2099-01-01' WHERE 考类 = ?"), {cat});
    }

    // Questions of paper(suffix): count per type code, IDs "<paper>-<type, 2 digits>-<n, 3 digits>",
    // answer "A", 30 seconds and 99 points (never the points of an exam).
    bool addBank(const std::map<int, int>& perType, const QString& suffix = QStringLiteral("A"))
    {
        for (const auto& [type, count] : perType)
            if (!serverExec(QStringLiteral("INSERT INTO 总题库 (发表号, 试卷号, 性质, 答案, 答题秒数, 得分数)"
                                           " SELECT ? || '-' || lpad(?::text, 2, '0') || '-' || lpad(g::text, 3, '0'),"
                                           " ?, ?, 'A', 30, 99 FROM generate_series(1, ?) g"),
                            {paper(suffix), type, paper(suffix), QString::number(type), count}))
                return false;
        return true;
    }

    // The category() of `count` questions of one type only, with its minutes when given.
    bool addCategoryOfOneType(const QString& countColumn, int count, std::optional<int> minutes = std::nullopt)
    {
        std::map<QString, QVariant> columns{{QStringLiteral("总题数"), count}};
        for (const char* c : {"判断题数", "单选题数", "多选题数", "填空题数", "解答题数"})
            columns[QString::fromUtf8(c)] = QString::fromUtf8(c) == countColumn ? count : 0;
        if (minutes)
            columns[QStringLiteral("总分钟数")] = *minutes;
        return addCategory(category(), paperCondition(), columns);
    }
    // Three true/false questions (right answer "A") in an exam of `minutes` minutes.
    bool addTrueFalseExam(int minutes)
    {
        return addBank({{1, 3}}) && addCategoryOfOneType(QStringLiteral("判断题数"), 3, minutes);
    }
    // Three single-choice questions whose right answers are B, D and E.
    bool addSingleChoiceExamBDE()
    {
        return addBank({{2, 3}})
               && serverExec(QStringLiteral("UPDATE 总题库 SET 答案 = (ARRAY['B', 'D', 'E'])[right(发表号, 1)::int]"
                                            " WHERE 试卷号 = ?"),
                             {paper()})
               && addCategoryOfOneType(QStringLiteral("单选题数"), 3);
    }

    // One column of the examinee's first row, read as the superuser.
    QVariant examineeValue(const QString& cat, const QString& examinee, const QString& column) const
    {
        return serverScalar(QStringLiteral("SELECT %1 FROM 考生表 WHERE 考类 = ? AND 考试人 = ? ORDER BY 主键 LIMIT 1").arg(column),
                            {cat, examinee});
    }
    // The seconds of the examinee's clock the server has counted.
    int examineeUsedSeconds(const QString& cat, const QString& examinee) const
    {
        return examineeValue(cat, examinee, QStringLiteral("已用分钟 * 60 + 已用余秒")).toInt();
    }
    // The examinee's exam screen has been open `seconds` longer since the server's last
    // count of its clock (its mark moved back as the superuser: no test sleeps minutes).
    static bool passExamTime(const QString& cat, const QString& examinee, int seconds)
    {
        return serverExec(QStringLiteral("UPDATE 考生表 SET 计时时间 = 计时时间 - make_interval(secs => ?)"
                                         " WHERE 考类 = ? AND 考试人 = ?"),
                          {seconds, cat, examinee});
    }

    // The examinee's exam rows in 顺序号 order, one text per row of the given columns.
    QStringList examRows(const QString& cat, const QString& examinee,
                         const QString& columns = QStringLiteral("顺序号, 发表号, 性质, 得分数")) const
    {
        return adminTexts(QStringLiteral("SELECT concat_ws('|', %1) FROM 考题库 WHERE 考类 = ? AND 考试人 = ?"
                                         " ORDER BY 顺序号, 主键").arg(columns),
                          {cat, examinee});
    }
    // The different values the examinee's rows hold in the given columns.
    QStringList distinctRows(const QString& cat, const QString& examinee, const QString& columns) const
    {
        return adminTexts(QStringLiteral("SELECT DISTINCT concat_ws('|', %1) FROM 考题库 WHERE 考类 = ? AND 考试人 = ?")
                              .arg(columns),
                          {cat, examinee});
    }
    // A statement that cannot be prepared (DDL), run as the superuser.
    static bool adminDdl(const QString& sql)
    {
        db::DbConnection conn(adminString());
        if (!conn.open())
            return false;
        QSqlQuery q(conn.database());
        return q.exec(sql);
    }
    // The first column of every row, read as the superuser.
    static QStringList adminTexts(const QString& sql, const QVariantList& values)
    {
        db::DbConnection conn(adminString());
        QSqlQuery q;
        QStringList out;
        if (conn.open() && conn.exec(q, sql, values))
            while (q.next())
                out << q.value(0).toString();
        return out;
    }

    // Everything of this test's rows in the three exam tables and 用户表, as one text; of
    // 考生表 all but the exam clock's mark and seconds, which every call of the examinee's
    // own exam screen moves (test_exam_clock_pg.cpp checks them).
    QString examDigest() const
    {
        const QString like = QLatin1Char('%') + m_tag + QLatin1Char('%');
        return serverScalar(QStringLiteral(
                                "SELECT concat((SELECT string_agg(x::text, '|' ORDER BY x.主键) FROM 考题库 x WHERE 考类 LIKE ?),"
                                " '#', (SELECT string_agg((to_jsonb(x) - '计时时间' - '已用余秒')::text, '|' ORDER BY x.主键)"
                                " FROM 考生表 x WHERE 考类 LIKE ?),"
                                " '#', (SELECT string_agg(x::text, '|' ORDER BY x.考类) FROM 考类表 x WHERE 考类 LIKE ?),"
                                " '#', (SELECT md5(string_agg(x::text, '|' ORDER BY x.用户号)) FROM 用户表 x))"),
                            {like, like, like})
            .toString();
    }

    RecordingNotifier notes;

private:
    bool insertRow(const QString& table, std::map<QString, QVariant> c, const std::map<QString, QVariant>& keys)
    {
        for (const auto& [k, v] : keys)
            c[k] = v;
        QStringList names, marks;
        QVariantList values;
        for (const auto& [k, v] : c) {
            names << k;
            marks << QStringLiteral("?");
            values << v;
        }
        return serverExec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QLatin1Char(',')),
                                                                             marks.join(QLatin1Char(','))),
                          values);
    }

    QString keep(const QString& token)
    {
        m_sessions << token;
        return token;
    }

    MakerAccounts m_makers{kExamAdminPassword};
    QStringList m_sessions;
    QString m_tag = QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(1u << 24), 6, 16, QLatin1Char('0'));
};

} // namespace vx::test
