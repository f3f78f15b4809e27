#include "transfer/ImportSession.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "core/PaperCounts.h"
#include "core/RecordIds.h"
#include "platform/db/DbLog.h"
#include "platform/db/Queries.h"
#include "platform/notify/Notifier.h"
#include "platform/text/Blanks.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QThread>

namespace vx {

namespace {

constexpr int kIdWaitMs = 3000;  // the longest wait for a free time-based ID
constexpr int kIdRetryMs = 50;   // between tries, so that the clock moves on
constexpr int kMaxSequence = 9999;

const QString kCountStatement = QStringLiteral("Select Count(*) From 总题库 Where ( 试卷号 = ? )");

const QString kInsertStatement = QStringLiteral(
    "Insert Into 总题库 ( 用户号, 表情号, 信誉度, 发表日期, 修改日期, 位置, 阶段, 类别, 性质, 难度, 试卷号, 排序, 发表号, "
    "近关联, 问题, 问TXT, 图片, 选A, 选B, 选C, 选D, 选E, 答案, 图片2, 解答, 答题秒数, 修改数, 答题数, 答对数, 得分数, "
    "上传数, 下载数, 虚拟金, 随机数 ) Values ( ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ? )");

// The shown text of a number box as a whole number; nothing when it does not convert.
std::optional<qint64> wholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 n = trimBlanks(text).toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

void showReadFailure()
{
    msgBox(QStringLiteral("无法读取本地数据库的内容！请检查数据库！"), QStringLiteral("数据库错误："));
}

} // namespace

ImportSession::ImportSession(const QString& userId, const QString& paperId)
    : m_userId(userId)
    , m_paperId(trimBlanks(paperId))
    , m_conn(app().CnnLocal)
{
    if (!m_conn.open()) {
        m_failure = m_conn.lastSqlError();
        return;
    }
    if (const auto n = db::scalar(m_conn, kCountStatement, {m_paperId})) {
        m_storedAtStart = static_cast<qint32>(n->toLongLong());
    } else {
        m_failure = m_conn.lastSqlError();
        return;
    }
    // The write lock now: a file that cannot be written fails here, once, rather than
    // at each question's insert.
    m_tx = std::make_unique<db::Transaction>(m_conn, db::Transaction::Begin::Immediate);
    m_taken = m_conn.query();
    m_insert = m_conn.query();
    const QString takenStatement = QStringLiteral("Select 1 From 总题库 Where ( 发表号 = ? ) LIMIT 1");
    if (!m_tx->active()) {
        m_failure = m_tx->lastError();
        return;
    }
    // In WAL mode a read-only file grants the write lock (it lives in the WAL's index)
    // and refuses only the first page written: the paper's row, which the run writes
    // anyway for its counts, is written unchanged now to meet that refusal here.
    if (!db::changedRows(m_conn, QStringLiteral("Update 试卷库 Set 总题数 = 总题数 Where ( 编号 = ? )"), {m_paperId})) {
        m_failure = m_conn.lastSqlError();
        return;
    }
    // Every row added from here on gets a rowid above the largest one now.
    const auto lastRowId = db::scalar(m_conn, QStringLiteral("Select Coalesce(Max(rowid), 0) From 总题库"));
    if (!lastRowId)
        return;
    m_lastRowIdAtStart = lastRowId->toLongLong();
    if (!m_taken.prepare(takenStatement)) {
        db::logStatementError(takenStatement, m_taken.lastError());
        return;
    }
    if (!m_insert.prepare(kInsertStatement)) {
        db::logStatementError(kInsertStatement, m_insert.lastError());
        return;
    }
    if (sequenceIds() && !readTakenSequenceIds())
        return;
    m_nextSequence = m_storedAtStart + 1;
    m_ready = true;
}

// One read of the paper's sequence IDs already taken, instead of a look-up per question.
bool ImportSession::readTakenSequenceIds()
{
    const qsizetype idLength = m_paperId.size() + 4;
    return db::forEachRow(m_conn, QStringLiteral("Select 发表号 From 总题库 Where ( 发表号 Between ? And ? )"),
                          {m_paperId + QStringLiteral("0000"), m_paperId + QStringLiteral("9999")},
                          [&](const QSqlQuery& q) {
                              const QString id = q.value(0).toString();
                              if (id.size() == idLength)
                                  m_takenSequenceIds.insert(id);
                          });
}

ImportSession::~ImportSession()
{
    m_taken = QSqlQuery();
    m_insert = QSqlQuery();
    m_tx.reset(); // rolls back unless committed
}

std::optional<bool> ImportSession::idTaken(const QString& id)
{
    if (!m_ready)
        return std::nullopt;
    m_taken.addBindValue(id);
    if (!m_taken.exec()) {
        db::logStatementError(m_taken.lastQuery(), m_taken.lastError());
        return std::nullopt;
    }
    const bool found = m_taken.next();
    const bool failed = !found && m_taken.lastError().isValid();
    m_taken.finish();
    if (failed)
        return std::nullopt;
    return found;
}

// XinBianHao_ShiTi's rule on this session's connection: the IDs taken when the session
// began (read in its transaction) and those it has saved since. The sequence only moves
// forward: every number below it is taken, and nothing but this run adds rows.
QString ImportSession::paperSequenceId()
{
    if (!sequenceIds())
        return XinBianHao_ShiTi(m_userId, m_paperId); // time-based, no database read
    if (!m_ready) {
        showReadFailure();
        return {};
    }
    for (;; ++m_nextSequence) {
        if (m_nextSequence > kMaxSequence) {
            msgBox(QStringLiteral("每套试卷中最多可发布9999道试题，请更换试卷后再发布！"), QStringLiteral("试题数超标："));
            return {};
        }
        const QString candidate = m_paperId + QStringLiteral("%1").arg(m_nextSequence, 4, 10, QLatin1Char('0'));
        if (!m_takenSequenceIds.contains(candidate))
            return candidate;
    }
}

QString ImportSession::NewFaBiaoHao()
{
    QDateTime start; // read only when an ID is taken: the clock costs a time-zone check
    QElapsedTimer waited;
    for (;;) {
        QString id = paperSequenceId();
        if (sequenceIds() && !id.isEmpty())
            return id; // looked up already, on this connection
        if (QString::compare(id, QStringLiteral(" ")) < 0)
            id = XinBianHao(m_userId);
        if (idTaken(id) != true)
            return id; // a failed look-up lets the insert decide
        // A time-based ID repeats within one second: wait for the next one, not forever.
        if (!start.isValid()) {
            start = now();
            waited.start();
        } else if (now() >= start.addMSecs(kIdWaitMs) || waited.hasExpired(kIdWaitMs)) {
            return {};
        }
        QThread::msleep(kIdRetryMs);
    }
}

bool ImportSession::SaveNewShiTi(const ShiTiRecord& b, const QString& id)
{
    m_failure = QSqlError();
    const QString key = trimBlanks(id);
    if (!m_ready || key.isEmpty())
        return false;
    const auto 表情号 = wholeNumber(b.表情号);
    const auto 信誉度 = wholeNumber(b.信誉度);
    const auto 排序 = wholeNumber(b.排序);
    const auto 秒数 = wholeNumber(b.答题秒数);
    const auto 下载数 = wholeNumber(b.下载数);
    bool pointsOk = false;
    const double 得分数 = trimBlanks(b.得分数).toDouble(&pointsOk);
    if (!表情号 || !信誉度 || !排序 || !秒数 || *秒数 < 0 || *秒数 > 255 || !下载数 || !pointsOk)
        return false; // a value the column would refuse
    const QVariantList values = {
        b.用户号, *表情号, *信誉度, b.发表日期, b.修改日期, trimBlanks(b.codes[0]), trimBlanks(b.codes[1]),
        trimBlanks(b.codes[2]), trimBlanks(b.codes[3]), trimBlanks(b.codes[4]), m_paperId, *排序, key, QString(),
        b.问题, trimBlanks(b.问TXT), QString(), b.选项[0], b.选项[1], b.选项[2], b.选项[3], b.选项[4],
        trimBlanks(b.答案), QString(), b.解答, *秒数, 0, 0, 0, 得分数, 0, *下载数, 0, 0.0};
    for (const QVariant& v : values)
        m_insert.addBindValue(v);
    if (!m_insert.exec()) {
        m_failure = m_insert.lastError();
        db::logStatementError(kInsertStatement, m_failure); // a taken ID ends here too
        return false;
    }
    if (sequenceIds())
        m_takenSequenceIds.insert(key);
    return true;
}

bool ImportSession::addCounts() { return m_ready && TongJi_XinTiShu(m_conn, m_paperId, m_lastRowIdAtStart); }

bool ImportSession::commit()
{
    if (!m_ready)
        return false;
    if (m_tx->commit())
        return true;
    m_failure = m_tx->lastError();
    return false;
}

qint32 ImportSession::storedNow() const
{
    const auto n = db::scalar(app().CnnLocal, kCountStatement, {m_paperId});
    return n ? static_cast<qint32>(n->toLongLong()) : -1;
}

} // namespace vx
