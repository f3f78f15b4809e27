#pragma once
// The download's work without widgets: the values it takes from the browser's selected
// row, and the copy of an allowed paper (the answer row of XiaZai_ShiJuan) and of the
// questions the server hands out with it into the local database. The paper row is matched by 编号, each
// question by 发表号 alone; nothing local is deleted. Every written question gets 答题数,
// 答对数 and 随机数 0.
#include <QDate>
#include <QSqlRecord>
#include <QString>

#include <functional>
#include <optional>

namespace vx {

class ServerTransaction;

struct DownloadSelection {
    QString paperId;
    int price = 0;     // at most 255
    QDate serverDate;  // the paper's review date on the server
};

// The selected row's texts as the grid shows them: 编号, 虚拟金 ("0") and 审核日期
// ("yyyy-M-d"). No value when the price is not a whole number or the date text is not
// a date; an empty date text (a paper never reviewed) is 2000-01-01, as a missing local
// date is.
std::optional<DownloadSelection> readSelection(const QString& idText, const QString& priceText, const QString& dateText);

// The progress label's step in twips for a set of count questions: 3800 / count to the
// nearest whole, halves to even.
int progressStep(int count);

struct DownloadCounts {
    bool paperInserted = false;
    int newQuestions = 0;
    int updatedQuestions = 0;
    int pictureQuestions = 0;
    int pictures = 0;
    int questionCount = 0; // rows of the server's set, 0 until it is read
};

struct DownloadProgress {
    std::function<void(const DownloadCounts&)> paperWritten;
    std::function<void(const DownloadCounts&)> setRead;             // questionCount known
    std::function<void(int n, const DownloadCounts&)> questionDone; // n from 1
};

// How a download's copy ended.
enum class DownloadEnd {
    Done,         // the server committed the download and the local bank holds the paper
    ServerFailed, // the server's questions or its commit failed: nothing charged or recorded
    LocalFailed,  // the local bank could not be written: nothing of the paper written
};

// Writes the paper row from answer (inserted with 排序 0, or updated with its other
// columns kept), then, when the answer's 总题数 is above 0, every question the server
// hands out with the download (XiaZai_ShiTi, in download's transaction, which answer
// came from). The local rows are written in one local transaction; the server's
// transaction is committed (the charge and the record stand) before the local one, and
// a failure of either undoes both, but for a local commit that fails after the server's
// (the paper is then recorded as downloaded, which a later download finds). Counts hold
// what was reached.
DownloadEnd copyDownloadedPaper(ServerTransaction& download, const QSqlRecord& answer, DownloadCounts& counts,
                                const DownloadProgress& progress = {});

} // namespace vx
