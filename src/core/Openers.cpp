/*
 * Holds the one table of window openers and fills it with functions that only show a notice.
 * openers() builds it on first use and returns a reference, so a member assigned through it takes
 * effect for later callers.
 */
#include "core/Openers.h"

#include "core/AreaPlaceholder.h"

namespace vx {
namespace {

Openers::Open placeholder(const char* windowName)
{
    // Captures the pointer, not the text, so windowName must outlive the function; string literals
    // do.
    return [windowName] { showAreaPlaceholder(QString::fromUtf8(windowName)); };
}

Openers placeholders()
{
    Openers o;
    o.startStudy = [](StudyOrder) { showAreaPlaceholder(QStringLiteral("学习")); };
    o.openQuestionEditor = placeholder("编辑试题");
    o.openPaperEditor = placeholder("编辑试卷");
    o.openCompaction = placeholder("优化数据");
    o.openFormatTool = placeholder("标题格式");
    o.openDbConsole = placeholder("数据库控制台");
    o.openTestSettings = placeholder("模拟测试");
    o.openTestScreen = placeholder("模拟考试");
    o.openImportExport = placeholder("导入导出");
    o.openRemoteLogin = placeholder("远程登录");
    o.openRemoteProfile = placeholder("远程编辑");
    o.openPaperUpload = placeholder("上传试卷");
    o.openPaperDownload = placeholder("下载试卷");
    o.openServerAddress = placeholder("指定服务器");
    o.openSync = placeholder("服务器版本与同步");
    o.openExamLogin = placeholder("远程考试");
    o.openHelpWindow = placeholder("帮助");
    o.openHelpFile = placeholder("帮助文档");
    return o;
}

} // namespace

Openers& openers()
{
    static Openers table = placeholders();
    return table;
}

// Overwrites the same object, so references obtained earlier stay valid.
void resetOpeners() { openers() = placeholders(); }

} // namespace vx
