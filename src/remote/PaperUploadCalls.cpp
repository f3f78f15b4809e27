/*
 * Turns the answers of two server functions, one that reserves question IDs and one that removes
 * questions, into small results the upload can branch on. A reservation first claims the
 * question's own ID; when that is taken it generates candidates, filters them against the local
 * database and claims them one at a time, and writes the winner to the local question. The
 * overloads without a connection open one and pass it to the same logic, so their work stands
 * outside the upload's transaction.
 */
#include "remote/PaperUploadCalls.h"

#include "core/AppState.h"
#include "core/RecordIds.h"
#include "core/StatementRunners.h"
#include "platform/db/DbConnection.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"
#include "platform/notify/Notifier.h"
#include "core/ServerCall.h"

#include <QElapsedTimer>
#include <QSet>

#include <algorithm>

namespace vx {
namespace {

// New IDs tried after the first one was taken, before the reservation gives up.
constexpr int kMaxTakenTries = 31;
// Candidates are dropped without counting (a local question has them, or this
// reservation tried them) until the time-based generator moves on with the clock's
// second; a clock that stands still must not hold the upload for ever.
constexpr qint64 kMaxDroppingMs = 2000;

enum class Claim { Reserved, Taken, Failed };

// An answer of 1 means the ID is now held for the paper and 0 that it is taken; any other number,
// such as -3, counts as a failure just like a missing answer, so the caller stops instead of
// trying further IDs.
Claim claim(db::DbConnection& server, const QString& paperId, const QString& id)
{
    const auto outcome = callServer(server, QStringLiteral("SELECT * FROM YuLiu_FaBiaoHao(?, ?, ?)"),
                                    serverCaller() + QVariantList{paperId, id});
    if (!outcome.hasValue())
        return Claim::Failed;
    return outcome.value == 1 ? Claim::Reserved : outcome.value == 0 ? Claim::Taken : Claim::Failed;
}

// Gives the number the server answers, with a negative one folded into no value. Zero stays a
// success, so callers must test for presence and not for a non-zero count.
std::optional<qint64> removeQuestions(db::DbConnection& server, const QString& paperId, const QVariant& questionId)
{
    const auto outcome = callServer(server, QStringLiteral("SELECT * FROM ShanChu_YcShiTi(?, ?, ?)"),
                                    serverCaller() + QVariantList{paperId, questionId});
    if (!outcome.hasValue() || outcome.value < 0)
        return std::nullopt;
    return outcome.value;
}

// A count of zero or less is only reported: the reservation still returns the new ID, since the
// server already holds it.
void renumberLocal(const QString& oldId, const QString& newId)
{
    if (ExecSqlLocal(QStringLiteral("Update 总题库 Set 发表号 = ? Where ( 发表号 = ? )"), {newId, oldId}) <= 0)
        msgBox(QStringLiteral("本地数据库中一道试题没能修改编号，未知异常！ --- ") + oldId);
}

} // namespace

qint16 ReadRemoteShiJuan(const QString& paperId, RemotePaper& paper)
{
    paper = RemotePaper();
    bool failed = false;
    const auto row = db::firstRow(app().CnnSql,
                                  QStringLiteral("Select 名称, 用户号, 总题数, 信誉度 From 试卷库 Where ( 编号 = ? ) Limit 1"),
                                  {paperId}, &failed);
    // No row has two meanings, and only the failed flag tells a broken query (-1) from a paper the
    // server does not have (0).
    if (!row)
        return failed ? -1 : 0;
    paper.name = db::textOr(db::field(*row, QStringLiteral("名称")));
    paper.owner = db::textOr(db::field(*row, QStringLiteral("用户号")));
    paper.questions = static_cast<qint32>(db::intOr(db::field(*row, QStringLiteral("总题数")), 0));
    // Clamped before the narrowing cast, which would otherwise wrap: 300 becomes 255 here, not 44.
    paper.level = static_cast<quint8>(std::clamp<qint64>(db::intOr(db::field(*row, QStringLiteral("信誉度")), 0), 0, 255));
    return 1;
}

bool DeleteRemoteShiTi(db::DbConnection& server, const QString& paperId)
{
    // The Null question ID asks for all questions of the paper. A paper that had none answers 0,
    // which still passes this test because the optional holds a value.
    if (removeQuestions(server, paperId, QVariant(QMetaType::fromType<QString>())))
        return true;
    msgBox(app().CuoWuXinXi);
    return false;
}

bool DeleteRemoteShiTi(const QString& paperId)
{
    db::DbConnection server(app().CnnSql);
    server.open();
    return DeleteRemoteShiTi(server, paperId);
}

bool removeReservedStub(const QString& paperId, const QString& questionId)
{
    db::DbConnection server(app().CnnSql);
    const auto removed = server.open() ? removeQuestions(server, paperId, questionId) : std::nullopt;
    // Exactly one removed row counts as success; an unopened connection, a refusal and an answer
    // of 0 all give false.
    return removed && *removed == 1;
}

Reservation ReserveFaBiaoHao(const QString& paperId, const QString& questionId)
{
    db::DbConnection server(app().CnnSql);
    server.open();
    return ReserveFaBiaoHao(server, paperId, questionId);
}

Reservation ReserveFaBiaoHao(db::DbConnection& server, const QString& paperId, const QString& questionId)
{
    switch (claim(server, paperId, questionId)) {
    case Claim::Reserved:
        return {Reservation::Outcome::Reserved, questionId};
    case Claim::Failed:
        return {};
    case Claim::Taken:
        break;
    }
    const QString user = app().MyUserInfo.用户号;
    // Seeded with the question's own ID, which the server has just called taken, so a generator
    // that returns it again costs no second claim.
    QSet<QString> tried{questionId};
    bool paperNumbering = true;
    int taken = 0;
    QElapsedTimer dropping;
    while (taken < kMaxTakenTries) {
        // The paper's numbering gives the same ID again after a clash (the local
        // database has not changed), so it is asked once; the clock's IDs follow.
        QString candidate = paperNumbering ? XinBianHao_ShiTi(user, paperId) : QString();
        paperNumbering = false;
        // Also covers the first pass, when the paper's numbering has no ID to offer.
        if (candidate.isEmpty())
            candidate = XinBianHao(user);
        // The local check comes before the claim because a reserved candidate is written to the
        // local question, and an ID another local question has would then stand on two rows.
        if (tried.contains(candidate) || JiLu_CunZai(QStringLiteral("总题库"), QStringLiteral("发表号"), candidate)) {
            if (!dropping.isValid())
                dropping.start();
            else if (dropping.elapsed() > kMaxDroppingMs)
                break;
            continue;
        }
        // Only an unbroken run of dropped candidates counts towards the time limit; a candidate
        // that reaches the server ends the run, and the next drop starts the clock from zero.
        dropping.invalidate();
        tried.insert(candidate);
        switch (claim(server, paperId, candidate)) {
        case Claim::Reserved:
            // The local row changes only after the server has granted the ID, so taken and failed
            // candidates leave it untouched.
            renumberLocal(questionId, candidate);
            return {Reservation::Outcome::Reserved, candidate};
        case Claim::Failed:
            return {};
        case Claim::Taken:
            ++taken;
            break;
        }
    }
    // Reached after the 31st taken candidate, or when candidates were dropped for more than two
    // seconds on end.
    return {Reservation::Outcome::GaveUp, QString()};
}

} // namespace vx
