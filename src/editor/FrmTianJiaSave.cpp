// The question editor's save ("更新(&U)"): the refusals, the boxes normalised for
// storing, the digest and the change date, and the row written in one transaction.
#include "editor/FrmTianJia.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Rights.h"
#include "display/QuestionPanel.h"
#include "editor/EditorFields.h"
#include "editor/EditorNumbers.h"
#include "editor/EditorSave.h"
#include "editor/EditorTypes.h"
#include "platform/db/LocalFileFault.h"
#include "platform/db/SqlValues.h"
#include "platform/notify/Notifier.h"
#include "platform/text/Blanks.h"
#include "platform/text/TextUtils.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/RichTextBox.h"

#include <QLineEdit>

namespace vx {
namespace {

// The bound box's text as written: an empty box stores Null, as a cleared field does.
QVariant boundValue(const QString& text) { return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text); }

} // namespace

bool FrmTianJia::refusesSave()
{
    const AppState& s = app();
    if (s.MyUserInfo.信誉度 == 0) {
        msgBox(QStringLiteral("由于你的{信誉度}等级较低，不能修改当前记录！"));
        return true;
    }
    if (QString::compare(field(12), QStringLiteral(" ")) < 0) {
        msgBox(QStringLiteral("输入试题前，强烈建议设置【当前试卷号】，这是重要的归属参数。输入试题后将无法修改此参数。"),
               QStringLiteral("设置【当前试卷】"));
        return true;
    }
    if (!YouQuanXiuGai(field(0))) {
        msgBox(QStringLiteral("这是别人的试题，你无权修改此记录！"), QStringLiteral("提示："));
        return true;
    }
    if (editor::isBlankText(m_panel->questionBox()->text())) {
        msgBox(QStringLiteral("必须输入问题的相关内容！"));
        return true;
    }
    return false;
}

bool FrmTianJia::normaliseNumberBoxes()
{
    struct NumberBox {
        int index;
        int lo, hi;
    };
    const NumberBox boxes[] = {{6, 0, editor::kMaxOrder}, {17, 0, editor::kMaxOrder},
                               {24, editor::kMinSeconds, editor::kMaxSeconds}};
    for (const NumberBox& b : boxes) {
        const std::optional<int> value = editor::savedNumber(field(b.index), b.lo, b.hi);
        if (!value) {
            const QString caption = trimBlanks(m_lbl[static_cast<std::size_t>(b.index)]->text()).remove(QLatin1Char(':'));
            msgBox(QStringLiteral("溢出：【%1】的数值超出范围！").arg(caption));
            return false;
        }
        m_txt[static_cast<std::size_t>(b.index)]->setText(QString::number(*value));
    }
    return true;
}

bool FrmTianJia::cmdUpdate()
{
    if (refusesSave())
        return false;

    // Options C to E and the explanation holding only blanks or line breaks store
    // nothing; options A and B are kept as they are.
    for (ui::RichTextBox* box : {m_panel->optionBox(2), m_panel->optionBox(3), m_panel->optionBox(4), m_panel->explanationBox()}) {
        if (editor::isBlankText(box->text()))
            box->setText(QString());
    }
    m_txt[5]->setEnabled(false);
    if (!normaliseNumberBoxes())
        return false;

    QStringList plain;
    for (int i = 0; i < 7; ++i)
        plain.append(m_panel->box(i)->text());
    m_txt[18]->setText(editor::questionDigest(plain));
    m_rtxtBox14->setText(editor::savedAnswer(editor::questionType(field(10)), m_rtxtBox14->text()));

    editor::ColumnValues values = {
        {QStringLiteral("排序"), field(6).toInt()},
        {QStringLiteral("下载数"), field(17).toInt()},
        {QStringLiteral("位置"), trimBlanks(field(7))},
        {QStringLiteral("阶段"), trimBlanks(field(8))},
        {QStringLiteral("类别"), trimBlanks(field(9))},
        {QStringLiteral("性质"), trimBlanks(field(10))},
        {QStringLiteral("难度"), trimBlanks(field(11))},
        {QStringLiteral("答案"), trimBlanks(m_rtxtBox14->text())},
        {QStringLiteral("答题秒数"), field(24).toInt()},
        {QStringLiteral("得分数"), editor::leadingNumber(field(28))},
    };
    const char* const richColumns[7] = {"问题", "选A", "选B", "选C", "选D", "选E", "解答"};
    for (int i = 0; i < 7; ++i)
        values.append({QString::fromUtf8(richColumns[i]), m_panel->box(i)->textRtf()});

    m_txt[4]->setText(db::dateText(now().date()));
    values.append({QStringLiteral("问TXT"), boundValue(field(18))});
    values.append({QStringLiteral("修改日期"), boundValue(field(4))});
    const QMap<QString, QString> changed = changedBoundColumns();
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        if (it.key() != QStringLiteral("问TXT") && it.key() != QStringLiteral("修改日期")
            && editor::savesBoundColumn(it.key(), m_addFlag))
            values.append({it.key(), boundValue(it.value())});
    }

    const QString key = m_addFlag ? trimBlanks(field(5)) : m_records.currentKey();
    if (!m_records.writeRow(key, m_addFlag, values)) {
        // A file that cannot be written is named, as the other screens name it.
        const db::LocalFileFault fault = m_records.writeFault();
        msgBox(db::isFileFault(fault) ? QStringLiteral("无法将当前试题存入数据库！") + db::localFileFaultText(fault)
                                      : QStringLiteral("无法将当前试题存入数据库！请检查数据库！"));
        return false;
    }
    m_changedBound.clear();

    if (m_addFlag) {
        // A single-question window whose question was gone holds the new one from now on.
        const bool reread = m_singleQuestion ? m_records.requery({key}) : m_records.requery();
        m_labJiLu->setText(QString::number(m_records.count()));
        if (reread)
            m_records.moveLast();
        afterMove();
        m_addFlag = false;
        showShiTi();
    } else {
        // The row as stored, for a later record display; the boxes keep what was typed.
        m_row = m_records.readCurrent();
    }
    m_editFlag = false;
    m_addFlag = false;
    setBrowseButtons(true);
    return true;
}

} // namespace vx
