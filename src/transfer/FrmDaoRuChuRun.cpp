// The execute button's shared first steps, the import and export runs, and help.
#include "transfer/FrmDaoRuChu.h"

#include "core/AppState.h"
#include "core/CurrentPaper.h"
#include "core/LocalDatabase.h"
#include "core/Openers.h"
#include "core/PaperCounts.h"
#include "platform/notify/Notifier.h"
#include "platform/text/Blanks.h"
#include "platform/text/TextFile.h"
#include "platform/ui/BusyPointer.h"
#include "transfer/QuestionExport.h"
#include "transfer/QuestionImport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace vx {

void FrmDaoRuChu::dcBut执行_Click()
{
    const QString fileName = trimBlanks(m_txtWenJian->text());
    const QString extension = GetFileExt(fileName);
    const QString paperId = app().MyUserInfo.试卷号;
    bool held = false;
    bool loaded = false;
    {
        // At once: with the file held by another program each statement would wait out
        // its busy time-out, so the window asks once, briefly, before it starts.
        const BusyPointer busy;
        held = localDatabaseHeld(app().CnnLocal, kLocalHeldWaitSeconds);
        if (!held) {
            TongJi_TiShu(paperId);
            loaded = DuRu_DangQianShiJuan(paperId);
        }
    }
    if (held) {
        reportLocalDatabaseHeld(QStringLiteral("导入或导出试题"));
        return;
    }
    if (QString::compare(paperId, QStringLiteral("   ")) < 0 || !loaded) {
        msgBox(QStringLiteral("当前试卷不存在，用户参数设置异常！"), QStringLiteral("当前试卷错误！"));
        return;
    }
    showPaper(QStringLiteral(" 道"));
    if (m_import)
        runImport(fileName, extension);
    else
        runExport(fileName, paperId);
}

void FrmDaoRuChu::runImport(const QString& fileName, const QString& extension)
{
    ImportOptions options;
    options.lineBreakBeforeShortStem = m_checkKongHang->isChecked();
    options.keepNumbers = m_checkBianHao->isChecked();
    options.storeExplanations = m_checkJieDa->isChecked();
    options.fourOptionTypes = m_checkGeShi->isChecked();
    // The paper the window shows: its ID is the tooltip of the paper box.
    const ImportResult result = importQuestionFile(fileName, extension, trimBlanks(m_txtShiJuan->toolTip()), options, m_buffer);
    if (!result.loopRan)
        return;
    showBuffer();
    if (result.saved > 0)
        showPaper(QStringLiteral("道"));
}

void FrmDaoRuChu::runExport(const QString& fileName, const QString& paperId)
{
    ExportOptions options;
    options.random = m_checkKongHang->isChecked();
    options.numbers = m_checkBianHao->isChecked();
    options.explanations = m_checkJieDa->isChecked();
    options.answers = m_checkGeShi->isChecked();
    ExportResult result;
    {
        const BusyPointer busy;
        result = ExportShiJuan(paperId, fileName, exportCounts(m_combo题数->currentText(), m_combo比例->currentText()),
                               options, m_buffer);
    }
    if (result.loaded > 0)
        showBuffer();
}

void FrmDaoRuChu::dcBut帮助_Click() { openers().openHelpFile(); }

} // namespace vx
