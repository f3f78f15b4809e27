#pragma once
// The rows of one text import: one connection and one transaction for the whole run,
// the new question IDs (NewFaBiaoHao) and the inserts (SaveNewShiTi). Each question is
// one INSERT, which SQLite applies whole or not at all, so a question that fails leaves
// nothing behind and the run goes on; the transaction spares a disk sync per question,
// and a crash leaves whole questions only. The IDs are looked up on the same connection
// because another connection would not see the rows the transaction has added; a
// paper's four-digit sequence IDs are read once when the run begins and the run adds
// the ones it saves, instead of a look-up per question.
#include "platform/db/DbConnection.h"
#include "platform/db/Transaction.h"
#include "transfer/ShiTiRecord.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>
#include <optional>

namespace vx {

class ImportSession {
public:
    ImportSession(const QString& userId, const QString& paperId);
    ~ImportSession();

    // The paper's stored questions when the session began; -1 when the database could
    // not be opened or read (every save then fails).
    qint32 storedAtStart() const { return m_storedAtStart; }
    // The session holds the file's write lock and may save. False when the file could
    // not be opened, read or locked for writing (a read-only file, another program's
    // lock): every save would fail, so the caller says so once instead.
    bool ready() const { return m_ready; }
    // The engine's refusal of the last step that failed (the opening, the begin, a
    // save, the commit); LocalFileFault.h names its cause. Invalid when none did.
    const QSqlError& failure() const { return m_failure; }

    // A question ID that no 总题库 row has: the paper's 编号 and the first free
    // four-digit sequence counted from the paper's question count + 1 (when the 编号 has
    // 9 to 16 characters; past 9999 the message "每套试卷中最多可发布9999道试题…"), else a
    // time-based ID. When the ID is taken, it waits for the clock to move on and tries
    // again, for at most 3 seconds; then "".
    QString NewFaBiaoHao();

    // Adds the buffer as a new 总题库 row of the session's paper under the trimmed id.
    // False when the id is empty or taken, a value does not convert, or the insert fails.
    bool SaveNewShiTi(const ShiTiRecord& buffer, const QString& id);

    // Adds the counts of the session's rows to the paper's stored counts, inside the
    // transaction (TongJi_XinTiShu): they are stored with the rows by commit().
    bool addCounts();
    // Stores the session's rows; false when they could not be stored (the caller then
    // counts what the paper really holds: see storedNow).
    bool commit();
    // The paper's stored questions now, on a fresh connection; -1 on failure.
    qint32 storedNow() const;

private:
    // A paper 编号 of 9 to 16 characters: IDs of the paper and a four-digit sequence.
    bool sequenceIds() const { return m_paperId.size() >= 9 && m_paperId.size() <= 16; }
    std::optional<bool> idTaken(const QString& id);
    bool readTakenSequenceIds();
    QString paperSequenceId();

    QString m_userId;
    QString m_paperId;
    db::DbConnection m_conn;
    std::unique_ptr<db::Transaction> m_tx;
    QSqlQuery m_taken;
    QSqlQuery m_insert;
    bool m_ready = false;
    qint32 m_storedAtStart = -1;
    QSqlError m_failure;
    qint64 m_lastRowIdAtStart = 0; // the rows of this session have rowids above it
    qint32 m_nextSequence = 0; // the next four-digit sequence to try
    QSet<QString> m_takenSequenceIds; // the paper's sequence IDs in rows, those saved by this run too
};

} // namespace vx
