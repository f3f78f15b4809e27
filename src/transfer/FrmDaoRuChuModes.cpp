// The window's modes, file choice, lookup selectors and record buffer display.
#include "transfer/FrmDaoRuChu.h"

#include "core/AppState.h"
#include "core/MekLieBiao5ID.h"
#include "platform/text/Blanks.h"
#include "platform/text/TextFile.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/RichTextBox.h"
#include "transfer/FrmDaoRuChuTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace vx {

namespace {

constexpr quint32 kChosenMode = 0x000000C0; // dark red (BGR)
constexpr quint32 kOtherMode = 0x00FF8080;  // light blue (BGR)

// The five lookup lists in the order of the selectors, with their index functions.
struct LookupSlot {
    // A pointer to a member rather than to a list: listOf applies it to app() at each call, so
    // building this table needs no AppState.
    LookupList AppState::*list;
    int (*byCode)(const QString&);
    int (*byName)(const QString&);
};

// The row number is also the index into m_comboDrop, m_textDrop, m_txtFields and m_buffer.codes,
// so moving a row would pair a selector with another list's codes.
const LookupSlot kSlots[5] = {
    {&AppState::LieWeiZhi, SuoYin_WeiZhiBianHao, SuoYin_WeiZhiMingCheng},
    {&AppState::LieJieDuan, SuoYin_JieDuanBianHao, SuoYin_JieDuanMingCheng},
    {&AppState::LieLeiBie, SuoYin_LeiBieBianHao, SuoYin_LeiBieMingCheng},
    {&AppState::LieXingZhi, SuoYin_XingZhiBianHao, SuoYin_XingZhiMingCheng},
    {&AppState::LieNanDu, SuoYin_NanDuBianHao, SuoYin_NanDuMingCheng},
};

const LookupList& listOf(int slot) { return app().*(kSlots[slot].list); }

// The box's help lines all shown: where the installed fonts set lines further apart than
// the box's height allows (their Chinese glyphs come with more room between lines than
// the design's font had), the lines are set closer, evenly.
void fitLinesToBox(ui::RichTextBox* box)
{
    QTextDocument* doc = box->document();
    // Laid out at the box's width now (the box does so itself once shown).
    doc->setTextWidth(box->width() - 2 * box->frameWidth() - box->verticalScrollBar()->sizeHint().width());
    const qreal room = box->height() - 2 * box->frameWidth() - 2 * doc->documentMargin();
    // Each paragraph counts as one line.
    const int lines = doc->blockCount();
    if (lines < 1 || doc->size().height() - 2 * doc->documentMargin() <= room)
        return;
    QTextBlockFormat closer;
    // Rounding down keeps the sum within the room: 103 pixels for 4 lines give 25 each, 100 in
    // all.
    closer.setLineHeight(std::floor(room / lines), QTextBlockFormat::FixedHeight);
    QTextCursor all(doc);
    all.select(QTextCursor::Document);
    // Merging changes the line height alone and keeps the paragraphs' other formatting.
    all.mergeBlockFormat(closer);
}

bool acceptedExtension(bool import, const QString& extension)
{
    // The comparison is case-sensitive, so the extension must come in upper case and without its
    // dot. RTF passes for export only.
    return extension == QStringLiteral("TXT") || (!import && extension == QStringLiteral("RTF"));
}

} // namespace

bool FrmDaoRuChu::importMode() const { return m_import; }

void FrmDaoRuChu::switchMode(bool import)
{
    // Set before the file name changes below, because TxtWenJian_Change judges names by m_import:
    // with import still set it would refuse the export's RTF default.
    m_import = import;
    const ModeTexts& t = import ? importTexts() : exportTexts();
    ui::setForeColour(m_optionDaoRu, import ? kChosenMode : kOtherMode);
    ui::setForeColour(m_optionDaoChu, import ? kOtherMode : kChosenMode);
    // Both modes share these four boxes with different meanings: m_checkKongHang is the line break
    // option in runImport and the random choice in runExport. Each switch therefore resets ticks
    // as well as captions, and the user's earlier ticks are lost.
    const std::array<QCheckBox*, 4> checks = {m_checkKongHang, m_checkBianHao, m_checkJieDa, m_checkGeShi};
    for (int i = 0; i < 4; ++i) {
        checks[i]->setChecked(t.checks[i].ticked);
        checks[i]->setText(t.checks[i].caption);
    }
    for (int i = 0; i < 4; ++i)
        checks[i]->setToolTip(t.checks[i].tip);
    m_labelYou1->setText(t.hint);
    for (QWidget* w : std::initializer_list<QWidget*>{m_combo题数, m_labelYou2, m_combo比例})
        w->setVisible(!import);
    // The leading blank is for display; dcBut执行_Click trims the name before use.
    m_txtWenJian->setText(QStringLiteral(" ") + defaultTransferFile(import));
    // The help takes the boxes in which showBuffer puts the question, so a switch replaces a
    // question shown there.
    for (int i = 0; i < 7; ++i)
        m_rtxtBox[i]->setText(t.help[i]);
    fitLinesToBox(m_rtxtBox[0]);
    m_txtDaAn->clear();
    m_dcBut执行->setText(t.execute);
    ResetShiTiFields();
}

void FrmDaoRuChu::ComWenJian_Click()
{
    const QString chosen = m_import
        ? m_fileDialog(QStringLiteral("加载文件 --- 提取文本文件的内容"), QStringLiteral("所有（*.txt）文本文件 (*.txt)"), false)
        : m_fileDialog(QStringLiteral("存储文件 --- 保存为Rtf或Txt文件"),
                       QStringLiteral("所有（.rtf及.txt）文本文件 (*.rtf *.txt)"), true);
    // A cancelled dialog gives an empty name, which fails the check below, and the box keeps its
    // text.
    const QString name = trimBlanks(chosen);
    if (acceptedExtension(m_import, GetFileExt(name)))
        m_txtWenJian->setText(name); // any other name is ignored without a word
}

void FrmDaoRuChu::TxtWenJian_Change()
{
    // The default must itself pass this check, so that the handler stops here if setText brings it
    // in again.
    if (!acceptedExtension(m_import, GetFileExt(m_txtWenJian->text())))
        m_txtWenJian->setText(defaultTransferFile(m_import));
}

void FrmDaoRuChu::ComboDrop_Click(int index) { setCodeByName(index, m_comboDrop[index]->currentText()); }

void FrmDaoRuChu::setCodeByName(int index, const QString& name)
{
    // The name stays visible even if the list does not have it; the buffer's code is then emptied,
    // so an earlier choice's code cannot remain behind a new name.
    m_textDrop[index]->setText(name);
    const int found = kSlots[index].byName(name);
    const LookupList& list = listOf(index);
    m_buffer.codes[index] = found >= 0 && found < list.count() ? list.codes.at(found) : QString();
    m_txtFields[index]->setText(m_buffer.codes[index]);
}

void FrmDaoRuChu::LoadDropLists()
{
    for (int i = 0; i < 5; ++i) {
        // Emptied first, so that loading again does not double the entries.
        m_comboDrop[i]->clear();
        m_comboDrop[i]->addItems(listOf(i).names);
    }
}

void FrmDaoRuChu::ShowDropNames()
{
    for (int i = 0; i < 5; ++i) {
        // The reverse of setCodeByName: the buffer's code is the source and the name follows. An
        // unknown code shows an empty name, and the combo box keeps its own selection.
        const int found = kSlots[i].byCode(m_buffer.codes[i]);
        const LookupList& list = listOf(i);
        m_textDrop[i]->setText(found >= 0 && found < list.names.size() ? list.names.at(found) : QString());
    }
}

void FrmDaoRuChu::ResetShiTiFields()
{
    // The qualifier picks the free function that resets the record; without it the name would find
    // this member, which takes no argument. The rich boxes are left alone, so the help switchMode
    // has just written stays.
    vx::ResetShiTiFields(m_buffer);
    showBufferFields();
}

void FrmDaoRuChu::showBufferFields()
{
    for (int i = 0; i < 5; ++i)
        m_txtFields[i]->setText(m_buffer.codes[i]);
    ShowDropNames();
    // Pairs each box with the address of its buffer field, so a further plain field needs one more
    // row here.
    const std::pair<QLineEdit*, const QString*> fields[] = {
        {m_textNeiRong, &m_buffer.问TXT},   {m_txtUser, &m_buffer.用户号},      {m_txtFaBiaoID, &m_buffer.发表号},
        {m_txtBiaoQing, &m_buffer.表情号},  {m_txtXinYu, &m_buffer.信誉度},     {m_txtFaBiaoRi, &m_buffer.发表日期},
        {m_txtXiuGaiRi, &m_buffer.修改日期}, {m_txtMiaoShu, &m_buffer.答题秒数}, {m_txtShunXu, &m_buffer.排序},
        {m_txtDeFenShu, &m_buffer.得分数},  {m_txtXuNiJin, &m_buffer.虚拟金},   {m_txtXiuGaiShu, &m_buffer.修改数},
        {m_txtDaTiShu, &m_buffer.答题数},   {m_txtDaDuiShu, &m_buffer.答对数},  {m_txtShangChuShu, &m_buffer.上传数},
        {m_txtXiaZaiShu, &m_buffer.下载数},
    };
    for (const auto& [box, value] : fields)
        box->setText(*value);
}

void FrmDaoRuChu::showBuffer()
{
    showBufferFields();
    // Box 0 takes the stem, boxes 1 to 5 the options A to E and box 6 the explanation. These
    // fields go in as RTF, while the answer is plain text.
    m_rtxtBox[0]->setTextRtf(m_buffer.问题);
    for (int i = 0; i < 5; ++i)
        m_rtxtBox[i + 1]->setTextRtf(m_buffer.选项[i]);
    m_rtxtBox[6]->setTextRtf(m_buffer.解答);
    m_txtDaAn->setText(m_buffer.答案);
}

void FrmDaoRuChu::showPaper(const QString& countSuffix)
{
    const PaperInfo& paper = app().DangQianShiJuan;
    m_txtShiJuan->setText(paper.名称);
    // More than a hint: runImport reads the target paper's ID back from this tooltip, so it must
    // change together with the name.
    m_txtShiJuan->setToolTip(paper.编号);
    m_labShiJuan->setText(QString::number(paper.总题数) + countSuffix);
}

} // namespace vx
