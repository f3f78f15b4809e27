#pragma once
// Which questions the editor works on, decided when it opens: a hand-over ID that sorts
// after one blank names the one question (single-question mode); otherwise the window
// takes the current paper's questions in the order of 排序, then 发表号.
#include <QString>
#include <QVariantList>

namespace vx::editor {

struct EditorScope {
    bool singleQuestion = false;
    QString caption;
    // The keys of the rows (发表号), in their order, with its bound values.
    QString keysStatement;
    QVariantList values;
};

// handOverId is ChuanDi_FaBiaoHao; paperId and paperName those of the current paper.
EditorScope editorScope(const QString& handOverId, const QString& paperId, const QString& paperName);

// The paper whose counts closing recomputes: the paper ID box when it is not blank,
// otherwise the paper the window opened on (so that deleting the last question still
// brings the paper's counts to zero).
QString paperToRecount(const QString& paperIdBox, const QString& openedPaper);

} // namespace vx::editor
