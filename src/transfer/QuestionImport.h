#pragma once
// The question import: every question block of a plain-text file becomes a new question
// of the current paper, with a new ID, the lookup codes chosen in the window, default
// seconds and points for its type and the page number its explanation names. No
// widgets: the window passes its options and its record buffer.
#include "transfer/MekTextRTF.h"
#include "transfer/ShiTiRecord.h"

namespace vx {

// The import options of the window's four check boxes.
struct ImportOptions {
    bool lineBreakBeforeShortStem = true; // "内容前加空行": stems under 110 characters
    bool keepNumbers = false;             // "附带试题编号": keep a leading question number
    bool storeExplanations = true;        // "附带解答"
    bool fourOptionTypes = false;         // "优先2*2格式": types 3 and 9 without option E
};

inline constexpr qint32 kMaxImportBlocks = 1500;
inline constexpr qint32 kMaxPaperQuestions = 9000;
// The longest question block a file may hold, in characters: every screen that shows a
// question (study, editor, simulated test, the import window's preview) lays out one of
// this length in well under a second (bench/bench_long_question.cpp).
inline constexpr qint32 kMaxImportQuestionChars = 20000;

// The record buffer for one parsed question, as it is saved (but its ID): stem,
// options and explanation as the boxes' RTF, the digest 问TXT, the answer, the page
// number in 下载数, the type code in 性质, the current user, 表情号 102, 信誉度 1, the
// dates today ("yyyy-mm-dd"), the counters 0, the type's default seconds and points,
// and 排序 = (paperCount + 1) x 10. The other lookup codes stay as chosen.
void fillImportBuffer(ShiTiRecord& buffer, const TxtShiTiRecord& question, const ImportOptions& options,
                      qint32 paperCount, const QString& today);

struct ImportResult {
    bool loopRan = false; // the file passed every check and its blocks were processed
    qint32 saved = 0;
    qint32 failed = 0;
};

// The import into paperId (the window's shared first steps have recounted and reloaded
// the current paper): the owner test, the file checks, the confirmation, the limits of
// 1500 blocks and 9000 questions, then block by block into the paper, each failed block
// reported, and the summary. The paper's stored counts gain those of the new rows in the
// rows' own transaction (the paper is recounted whole only when that fails). The buffer
// is left holding the last question; DangQianShiJuan.总题数 counts the saved ones.
ImportResult importQuestionFile(const QString& fileName, const QString& extension, const QString& paperId,
                                const ImportOptions& options, ShiTiRecord& buffer);

} // namespace vx
