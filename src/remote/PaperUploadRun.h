#pragma once
// The questions of a paper upload, after the server accepted the paper row: each local
// question's ID reserved on the server, then its row copied, with the counters of the
// upload report; the server's recount at the end, also after an interruption, so that
// the server paper's counts match the questions it holds.
#include <QString>

#include <functional>

namespace vx {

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
        Interrupted,  // a reservation or copy failed; its message has been shown
        ListFailed,   // the local questions could not be read
    };
    End end = End::ListFailed;
    UploadCounters counters; // as after the last question handled
    int total = 0;           // the paper's local questions
};

// Called before question i (1-based) of total with the counters so far.
using UploadStep = std::function<void(const UploadCounters&, int i, int total)>;

// Sends the local questions of paperId in the order the local database lists them.
// paperWasOnServer: the server held the paper before this upload, so a question that
// completes an existing server row counts as changed rather than new. A question
// without a local row is reported and counted as an error; a failed reservation or
// copy ends the upload with the numbered message titled "中断上传错误", and the stub
// reserved for that question is removed.
QuestionsUpload ShangChuan_ShiTiQuanBu(const QString& paperId, bool paperWasOnServer, const UploadStep& step);

} // namespace vx
