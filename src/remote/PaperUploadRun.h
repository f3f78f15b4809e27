#pragma once
// The questions of a paper upload, after the server accepted the paper row: the local
// questions copied in batches inside the upload's one server transaction, with the
// counters of the upload report. A question whose ID another server paper holds gets a
// new ID reserved (and written to the local question) and is sent again. The server
// recounts the paper's counts after each batch.
#include <QString>

#include <functional>

namespace vx {

namespace db {
class DbConnection;
}

// The counters of one upload's report.
struct UploadCounters {
    int newQuestions = 0;
    int changedQuestions = 0;
    int withPictures = 0;
    int pictures = 0;
    int errors = 0;
};

struct QuestionsUpload {
    enum class End {
        Done,         // every question handled (some may be counted as errors)
        NoQuestions,  // the paper has no local question
        Interrupted,  // a reservation or copy failed; its message has been shown and the
                      // transaction must not be committed
        ListFailed,   // the local questions could not be read
    };
    End end = End::ListFailed;
    UploadCounters counters; // as after the last question handled
    int total = 0;           // the paper's local questions
};

// The local questions of paperId; -1 when they cannot be counted.
int localQuestionCount(const QString& paperId);

// After a call of the upload failed on server: when it failed because another upload of
// the same account held the account's upload turn past the call's lock time-out (the
// server's lock_not_available), shows that and answers true; false, showing nothing,
// for any other failure.
bool toldAnotherUploadRuns(db::DbConnection& server);

// Called before question i (1-based) of total with the counters so far.
using UploadStep = std::function<void(const UploadCounters&, int i, int total)>;

// Sends the local questions of paperId on server (inside its transaction) in the order
// the local database lists them. paperWasOnServer: the server held the paper before this
// upload, so a question that completes an existing server row counts as changed rather
// than new. A question for which no free ID was found is reported and counted as an
// error; a failed reservation or copy ends the upload with the numbered message titled
// "中断上传错误" (the number and ID of the first question of the batch that failed),
// which says that the connection was lost where the server connection dropped, or with
// toldAnotherUploadRuns's message where another upload of the account held its turn.
QuestionsUpload ShangChuan_ShiTiQuanBu(db::DbConnection& server, const QString& paperId, bool paperWasOnServer,
                                       const UploadStep& step);

} // namespace vx
