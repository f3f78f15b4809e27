/*
 * Turns the hand-over ID and the current paper into a caption, a key query and its bound values,
 * and picks the paper for the closing recount, without touching the database itself.
 */
#include "editor/EditorScope.h"

#include "platform/db/SqlValues.h"
#include "platform/text/Blanks.h"

namespace vx::editor {

EditorScope editorScope(const QString& handOverId, const QString& paperId, const QString& paperName)
{
    EditorScope s;
    s.singleQuestion = db::sortsAfterBlank(handOverId);
    if (s.singleQuestion) {
        s.caption = QStringLiteral("  管理【单条试题记录】");
        s.keysStatement = QStringLiteral("Select 发表号 From 总题库 Where ( 发表号 = ? )");
        // One value for the one placeholder: statement and values must change together.
        s.values = {handOverId};
    } else {
        s.caption = QStringLiteral("  《") + paperName + QStringLiteral("》");
        s.keysStatement = QStringLiteral("Select 发表号 From 总题库 Where ( 试卷号 = ? ) Order By 排序, 发表号");
        s.values = {paperId};
    }
    return s;
}

QString paperToRecount(const QString& paperIdBox, const QString& openedPaper)
{
    const QString shown = trimBlanks(paperIdBox);
    return shown.isEmpty() ? trimBlanks(openedPaper) : shown;
}

} // namespace vx::editor
