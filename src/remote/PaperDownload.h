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
    bool paperWritten = false;  // the paper row reached the local bank
    bool paperInserted = false; // and was a new row there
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
    Done,         // the local bank holds the paper and its questions
    ServerFailed, // the server's questions could not be read: nothing written locally
    LocalFailed,  // the local bank could not be written: nothing of the paper written
};

// The copy of a download the server has charged and recorded (answer: the committed
// answer row of XiaZai_ShiJuan). Writes the paper row from answer (inserted with 排序 0,
// or updated with its other columns kept), then, when the answer's 总题数 is above 0,
// every question XiaZai_ShiTi hands out, read whole in a server transaction of its own.
// The local rows are written in one local transaction, committed before the server's
// read is (which marks the purchase as handed out): a copy that fails leaves the local
// bank as it was and the purchase not handed out, so the next download of the paper
// costs nothing. Counts hold what was reached.
DownloadEnd copyDownloadedPaper(const QSqlRecord& answer, DownloadCounts& counts, const DownloadProgress& progress = {});

} // namespace vx
