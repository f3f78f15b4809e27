#pragma once
// The paper exchange calls: the paper row, the question copy, the server's recount and
// the charged download. Each opens its own connections and closes them before it
// returns, and shows nothing: the upload and download windows turn the results into
// their messages. The server checks every call against the caller it finds from this
// run's session (ServerCall.h).
#include <QJsonObject>
#include <QSqlRecord>
#include <QString>

#include <optional>

namespace vx {

namespace db {
class DbConnection;
}

// Sends the local 试卷库 row of paperId to the server's ShangChuan_ShiJuan, after
// raising the local 上传数 (a Null one stays Null and 0 is sent): the columns the server
// reads, by name (a JSON object keyed by db::serverName). The server's answer: 3
// created, 2 updated, 1 refused, 0 too few questions, 4 a text longer than its column
// takes on the server; -2 when there is no local row (the server is not contacted), a
// number the server reads (总题数, 信誉度, 虚拟金) is no number or 上传数 cannot be raised,
// or on any failure. The local counter stays raised whatever the server answers.
int ShangChuan_ShiJuan(const QString& paperId);
// The same on an open server connection, inside the upload's transaction.
int ShangChuan_ShiJuan(db::DbConnection& server, const QString& paperId);
// The object ShangChuan_ShiJuan sends for a local 试卷库 row, with sentUploads as 上传数:
// the texts (a Null as an empty text), 总题数, 修改否 (true or false), 信誉度 and 虚拟金
// (a Null as null), keyed by db::serverName. No value when one of the three numbers is
// no number.
std::optional<QJsonObject> paperRowSent(const QSqlRecord& row, qint32 sentUploads);

// Copies the local 总题库 row of questionId into the server's 总题库 (a batch of one of
// QuestionBatch.h). 1 a new server row, 0 an existing row of the same paper completed or
// replaced, -1 no local row (the server is not contacted), -2 refused, the ID another
// paper's, or any failure (the server row stays as it was). pictureCount is 0, then the number of
// the local row's pictures (a picture type that sorts after a single blank).
int ShangChuan_ShiTi(const QString& questionId, int& pictureCount);

// The server's recount of a paper's nine counts: its number of questions; -1 when
// refused (a paper the caller may not write) or on failure.
int TongJi_ShiJuan(const QString& paperId);

// What the server would charge this caller now for the download of paperId (XzCs as
// below): the coins, 0 for nothing; -1 when the server would refuse the download
// whatever the coins; no value on any failure.
std::optional<int> XiaZai_JiaGe(const QString& paperId, quint8 XzCs);

// Asks the server for the download of paperId; XzCs is 1 when the paper is already
// present locally (a re-download), else 0. The server charges and records the purchase
// in this call's own transaction, committed when it answers; the questions are read
// afterwards (PaperDownload.h), and a purchase whose questions were never handed out is
// not charged again. True when the server answered: row then holds its one answer row,
// read whole (the 25 paper columns 编号 to 审核日期; 编号 "-1" when the server refused).
// False on any failure, row untouched.
bool XiaZai_ShiJuan(const QString& paperId, quint8 XzCs, QSqlRecord& row);
// The same on an open server connection, in whatever transaction it has begun (the
// charge stands only once that transaction commits).
bool XiaZai_ShiJuan(db::DbConnection& server, const QString& paperId, quint8 XzCs, QSqlRecord& row);

} // namespace vx
