#include "remote/PaperUploadRun.h"

#include "core/AppState.h"
#include "platform/db/BinaryCall.h"
#include "platform/db/DbConnection.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"
#include "platform/notify/Notifier.h"
#include "remote/PaperUploadCalls.h"
#include "remote/QuestionBatch.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace vx {
namespace {

// A batch is sent at this many questions or this much data, whichever comes first: few
// round trips, and no single statement so large that it meets the server's limits.
constexpr qsizetype kBatchQuestions = 200;
constexpr qint64 kBatchBytes = 8 * 1024 * 1024;

// The numbered message of an upload stopped at question i: a lost connection is said as
// such; only a question the server itself refused can be blamed on its text.
void interrupted(db::DbConnection& server, int i, const QString& id)
{
    const QString text = db::connectionLost(server)
                             ? QStringLiteral("上传第 %1 道试题（编号：%2）时，与服务器的网络连接断开了，中断上传！\r\n\r\n"
                                              "请检查网络连接后，再重新上传此试卷。")
                             : QStringLiteral("上传第 %1 道试题（编号：%2）时出现错误! \r\n\r\n"
                                              "可能该试题内包含特殊隐藏字符（从网页等位置直接复制试题可能出现此问题），\r\n\r\n"
                                              "必须从txt文本文件中导入或复制试题内容。或者网络连接错误，中断上传！");
    msgBox(text.arg(i).arg(id), QStringLiteral("中断上传错误"));
}

// The server refused a batch because the caller's questions would pass the quota of the
// caller's level: the whole upload is undone.
void overQuota(int quotaMb)
{
    msgBox(QStringLiteral("你在服务器中保存的试题已达到你的信誉度所允许的上限（%1 MB），本次上传已全部撤销！\r\n\r\n"
                          "请联系管理员删除你在服务器中不再需要的试卷，或提升信誉度后再上传。")
               .arg(quotaMb),
           QStringLiteral("超出上传限额"));
}

// A question gathered into the batch: its place in the upload, its ID and pictures.
struct Sent {
    int index = 0;
    QString id;
    int pictures = 0;
};

// Sends the questions in batches, each inside a savepoint of the upload's transaction.
// A batch is sent as soon as it is full and answered only when the next one is ready (or
// at the end), so that the local rows of the next batch are read while the server copies
// this one.
class Uploader {
public:
    Uploader(db::DbConnection& server, const QString& paperId, bool paperWasOnServer, UploadCounters& counters)
        : m_server(server), m_paperId(paperId), m_paperWasOnServer(paperWasOnServer), m_counters(counters)
    {
    }

    // A batch still in flight (the local list failed) is answered and dropped, so that the
    // connection can roll the upload back.
    ~Uploader()
    {
        if (m_inFlight && m_started)
            m_sending.finish(m_server);
    }
    Uploader(const Uploader&) = delete;
    Uploader& operator=(const Uploader&) = delete;

    // Adds a local row; sends the batch once it is full. False once a send failed.
    bool add(int index, const QSqlRecord& row)
    {
        const QString id = db::textOr(db::field(row, QStringLiteral("发表号")));
        m_pending << Sent{index, id, m_batch.add(row)};
        if (m_batch.size() >= kBatchQuestions || m_batch.bytes() >= kBatchBytes)
            return flush();
        return true;
    }

    // Sends and answers everything gathered. False (after the message) when the server
    // refused or failed; the server connection is free again either way.
    bool finish() { return flush() && collect(); }

    // The questions whose IDs another paper holds, in the order met; emptied.
    QList<Sent> takeTaken() { return std::exchange(m_taken, {}); }

private:
    // Sends what is gathered once the batch before it has been answered. False (after the
    // message) when that one was refused or failed.
    bool flush()
    {
        if (!collect())
            return false;
        if (m_pending.isEmpty())
            return true;
        // Once per upload: the calls are planned generically, as a custom plan would copy
        // each batch's pictures and rows into the plan as constants (a few MB a batch).
        // Ended with the upload's transaction.
        if (!m_planGeneric)
            m_planGeneric = runUnprepared(QStringLiteral("SET LOCAL plan_cache_mode = force_generic_plan"));
        m_marked = runUnprepared(QStringLiteral("SAVEPOINT vx_batch"));
        m_sending = std::exchange(m_batch, {});
        m_sendingRows = std::exchange(m_pending, {});
        m_started = m_sending.start(m_server, m_paperId);
        m_inFlight = true;
        return true;
    }

    // Waits for the answer to the batch in flight and counts it. False (after the
    // message) when the server refused or failed.
    bool collect()
    {
        if (!m_inFlight)
            return true;
        m_inFlight = false;
        std::optional<int> quotaMb;
        const auto copied = m_started ? m_sending.finish(m_server, &quotaMb) : std::nullopt;
        if (!copied && quotaMb) {
            overQuota(*quotaMb);
            return false;
        }
        if (!copied && toldAnotherUploadRuns(m_server))
            return false;
        if (!copied) {
            const Sent& failed = m_sendingRows.at(m_marked && !db::connectionLost(m_server) ? failedRow() : 0);
            interrupted(m_server, failed.index, failed.id);
            return false;
        }
        for (qsizetype k = 0; k < m_sendingRows.size(); ++k) {
            const Sent& sent = m_sendingRows.at(k);
            if (copied->at(k) == QuestionBatch::Copied::OtherPapers) {
                m_taken << sent;
                continue;
            }
            // A paper the server held had its old questions removed first: each of its
            // questions counts as changed.
            ++(m_paperWasOnServer ? m_counters.changedQuestions : m_counters.newQuestions);
            if (sent.pictures > 0) {
                ++m_counters.withPictures;
                m_counters.pictures += sent.pictures;
            }
        }
        m_sendingRows.clear();
        m_sending.clear();
        return true;
    }

    bool runUnprepared(const QString& statement)
    {
        QSqlQuery q(m_server.database());
        return q.exec(statement);
    }

    // The first row of the failed batch that the server does not take alone, so that the
    // message names the question (the upload is undone whatever it finds); the batch's
    // first row when the server is gone.
    qsizetype failedRow()
    {
        if (!runUnprepared(QStringLiteral("ROLLBACK TO SAVEPOINT vx_batch")))
            return 0;
        for (qsizetype k = 0; k < m_sendingRows.size(); ++k)
            if (!m_sending.row(k).send(m_server, m_paperId))
                return k;
        return 0;
    }

    db::DbConnection& m_server;
    QString m_paperId;
    bool m_paperWasOnServer;
    UploadCounters& m_counters;
    QuestionBatch m_batch;   // being gathered
    QList<Sent> m_pending;   // its rows
    QuestionBatch m_sending; // sent, its answer not yet read
    QList<Sent> m_sendingRows;
    bool m_inFlight = false;
    bool m_started = false; // the batch in flight reached the server
    bool m_marked = false;  // its savepoint was taken
    bool m_planGeneric = false;
    QList<Sent> m_taken;
};

const QString kLocalQuestions = QStringLiteral("Select * From 总题库 Where ( 试卷号 = ? )");

// Gives the questions whose IDs another server paper holds new IDs and sends them again.
bool renumberTaken(db::DbConnection& server, db::DbConnection& local, const QString& paperId, Uploader& uploader,
                   UploadCounters& c)
{
    for (const Sent& sent : uploader.takeTaken()) {
        const Reservation reserved = ReserveFaBiaoHao(server, paperId, sent.id);
        if (reserved.outcome == Reservation::Outcome::Failed) {
            if (!toldAnotherUploadRuns(server))
                interrupted(server, sent.index, sent.id);
            return false;
        }
        const auto row = reserved.outcome == Reservation::Outcome::Reserved
                             ? db::firstRow(local, QStringLiteral("Select * From 总题库 Where ( 发表号 = ? ) Limit 1"), {reserved.id})
                             : std::nullopt;
        if (!row) {
            msgBox(QStringLiteral("上传单个试题时，本地无此试题，可能已被别人删除了！ -- ") + sent.id);
            ++c.errors;
            continue;
        }
        if (!uploader.add(sent.index, *row))
            return false;
    }
    if (!uploader.finish())
        return false;
    // A reserved ID is this paper's own stub, so a question sent again is never taken again.
    return uploader.takeTaken().isEmpty();
}

} // namespace

bool toldAnotherUploadRuns(db::DbConnection& server)
{
    if (!db::waitedOutLock(server))
        return false;
    msgBox(QStringLiteral("该账号的另一次上传正在进行，请等它完成后再上传。"), QStringLiteral("中断上传操作"));
    return true;
}

int localQuestionCount(const QString& paperId)
{
    const auto n = db::scalar(app().CnnLocal, QStringLiteral("Select Count(*) From 总题库 Where ( 试卷号 = ? )"), {paperId});
    return n ? static_cast<int>(db::intOr(*n, -1)) : -1;
}

QuestionsUpload ShangChuan_ShiTiQuanBu(db::DbConnection& server, const QString& paperId, bool paperWasOnServer,
                                       const UploadStep& step)
{
    QuestionsUpload run;
    db::DbConnection local(app().CnnLocal, 20);
    if (!local.open())
        return run;
    const auto total = db::scalar(local, QStringLiteral("Select Count(*) From 总题库 Where ( 试卷号 = ? )"), {paperId});
    if (!total)
        return run;
    run.total = static_cast<int>(db::intOr(*total, 0));
    if (run.total == 0) {
        run.end = QuestionsUpload::End::NoQuestions;
        return run;
    }
    UploadCounters& c = run.counters;
    Uploader uploader(server, paperId, paperWasOnServer, c);
    int i = 0;
    bool sendFailed = false;
    const bool listed = db::forEachRow(local, kLocalQuestions, {paperId}, [&](const QSqlQuery& q) {
        ++i;
        step(c, i, std::max(run.total, i));
        sendFailed = !uploader.add(i, q.record());
        return !sendFailed;
    });
    if (sendFailed || (listed && !uploader.finish())) {
        run.end = QuestionsUpload::End::Interrupted;
        return run;
    }
    if (!listed)
        return run; // ListFailed
    run.total = i;
    run.end = renumberTaken(server, local, paperId, uploader, c) ? QuestionsUpload::End::Done
                                                                 : QuestionsUpload::End::Interrupted;
    return run;
}

} // namespace vx
