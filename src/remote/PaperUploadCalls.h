#pragma once
// The server steps of a paper upload besides the exchange calls: the server's row of
// the paper, the removal of its old questions and the reservation of question IDs.
// Every write runs in a server function that checks the caller (the account of this
// run's session) and that the caller may write the paper. The calls taking a server
// connection run inside the upload's one transaction (ServerTransaction.h); the others
// open their own.
#include <QString>

namespace vx {

namespace db {
class DbConnection;
}

// What the upload needs of the server's 试卷库 row of a paper.
struct RemotePaper {
    QString name;          // 名称, "" when empty
    QString owner;         // 用户号, "" when empty
    qint32 questions = 0;  // 总题数
    quint8 level = 0;      // 信誉度
};

// Reads the server's row of paperId into paper (reset first): 1 found, 0 none, -1 failure.
qint16 ReadRemoteShiJuan(const QString& paperId, RemotePaper& paper);

// Removes every server question of paperId. False when the server refused or failed,
// after CuoWuXinXi has been shown.
bool DeleteRemoteShiTi(const QString& paperId);
bool DeleteRemoteShiTi(db::DbConnection& server, const QString& paperId);

// Removes the server row questionId of paperId only while it is still the stub its
// reservation made (a copy that failed leaves no empty question behind). Shows nothing.
bool removeReservedStub(const QString& paperId, const QString& questionId);

// The outcome of a reservation: the ID is held on the server by a stub row of the paper
// (and the local question carries it), no free ID was found, or the server failed or
// refused.
struct Reservation {
    enum class Outcome { Reserved, GaveUp, Failed };
    Outcome outcome = Outcome::Failed;
    QString id; // Reserved: the question's ID from now on
};

// Reserves questionId for paperId on the server. An ID taken there (by any paper) is no
// failure: new IDs are tried, first from the paper's numbering, then time-based ones,
// each only once and never one a local question has; after 31 taken new IDs the
// reservation gives up. A new ID is written to the local question; a local row that
// does not take it is reported ("本地数据库中一道试题没能修改编号，未知异常！ --- ").
Reservation ReserveFaBiaoHao(const QString& paperId, const QString& questionId);
// The same on an open server connection, inside the upload's transaction.
Reservation ReserveFaBiaoHao(db::DbConnection& server, const QString& paperId, const QString& questionId);

} // namespace vx
