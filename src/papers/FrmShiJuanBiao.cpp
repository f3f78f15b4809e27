/*
 * Builds the list window, fills its grid from readPaperList() and passes the selected paper on to
 * deletion, to becoming the current paper or to the paper editor. load() comes before showing;
 * fill() replaces the grid's rows after each successful read, and the row actions take their texts
 * from the selected row through chosen(). The editor learns what to open from ChuanDi_ShiJuanHao
 * and ChuanDi_MoShi in the shared application state. done() clears the first of these, so a
 * handler that closes the list must set them after closing it.
 */
#include "papers/FrmShiJuanBiao.h"

#include "core/AppState.h"
#include "core/Openers.h"
#include "papers/PaperCurrent.h"
#include "papers/PaperDelete.h"
#include "papers/PaperList.h"
#include "platform/notify/Notifier.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/ShortScreenPlacement.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QWidget>

namespace vx {

namespace {

// Shown by chosenPaperId() when a row is selected but its ID is blank; kNoRow is for no selected
// row at all.
const QString kNoPaper = QStringLiteral("你没有选择试卷，请选择试卷后再操作！");
const QString kNoRow = QStringLiteral("你没有选择试卷or程序代码错误，请选择试卷后再操作！");

// A text counts as present when it compares greater than one blank.
bool present(const QString& text) { return text > QStringLiteral(" "); }

} // namespace

// Builds the controls around an empty model; the rows come later from load(). The flags give a
// title bar without a close button, so the user leaves by cmdClose or Esc, and both end in done().
FrmShiJuanBiao::FrmShiJuanBiao(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmShiJuanBiao"));
    setWindowTitle(QStringLiteral("采用列表形式显示全部【本地试卷集】"));
    setFont(ui::songTi(10.5));
    setFixedSize(ui::twipsRect(0, 0, 19200, 9000).size());
    ui::placeOnShortScreen(this);

    QLabel* heading = ui::make<QLabel>(this, QStringLiteral("LabBiaoTi"))
                          .text(QStringLiteral("管 理 【 本 地 试 卷 集 】"))
                          .twips(120, 90, 18960, 420)
                          .font(ui::songTi(15.75, true))
                          .fore(0x00800000);
    heading->setAlignment(Qt::AlignCenter);
    ui::make<QLabel>(this, QStringLiteral("LabTiShi"))
        .text(QStringLiteral("点击最左侧边栏，选定表格中的一个【试卷集】； 此后，再点击表格下部的【命令按钮】进行相关操作。"))
        .twips(120, 570, 18960, 330)
        .fore(0x000000C0);

    // The button bar along the bottom edge; the grid fills the rest.
    QWidget* bar = ui::make<QWidget>(this, QStringLiteral("picButtons")).twips(0, 8340, 19200, 660);
    // The grid runs from 1000 to 8310 twips, which leaves 30 above the bar at 8340.
    m_grid = ui::make<QTableView>(this, QStringLiteral("grdDataGrid")).twips(120, 1000, 18960, 8340 - 1030).font(ui::songTi(12));
    m_model = new QStandardItemModel(this);
    m_model->setHorizontalHeaderLabels(paperListCaptions());
    // Setting the model gives the grid a new selection model, so this must come before the
    // selectionChanged connection below.
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont headings = ui::songTi(12, true);
    m_grid->horizontalHeader()->setFont(headings);

    // One entry per button, from left to right. A null handler marks the close button, which gets
    // a lambda because done() takes an argument.
    const struct {
        const char* name;
        QString caption;
        QString tip;
        void (FrmShiJuanBiao::*handler)();
    } buttons[] = {
        {"cmdRefresh", QStringLiteral("刷新(&R)"), QString(), &FrmShiJuanBiao::refresh},
        {"cmdDelete", QStringLiteral("删除(&D)"), QStringLiteral("删除当前记录"), &FrmShiJuanBiao::onDelete},
        {"Com添加试卷", QStringLiteral("添加新试卷"), QString(), &FrmShiJuanBiao::onAddPaper},
        {"Com设置默认", QStringLiteral("设置为默认试卷"), QString(), &FrmShiJuanBiao::onSetCurrent},
        {"Com查看数据", QStringLiteral("管理单套试卷"), QString(), &FrmShiJuanBiao::onOpenChosen},
        {"Com单卷格式", QStringLiteral("转换为单记录格式"), QString(), &FrmShiJuanBiao::onFirstPaper},
        {"cmdClose", QStringLiteral("关闭(&C)"), QString(), nullptr},
    };
    // Steps of 2700 twips leave 120 between buttons 2580 wide: the seventh starts at 120 + 6 *
    // 2700 = 16320 and ends at 18900, inside the bar's 19200. An eighth would not fit.
    int left = 120;
    for (const auto& b : buttons) {
        QPushButton* button =
            ui::make<QPushButton>(bar, QString::fromUtf8(b.name)).text(b.caption).tip(b.tip).twips(left, 90, 2580, 480);
        // A dialog's push buttons are auto-default unless told otherwise, and Enter could then
        // press one, deletion included.
        button->setAutoDefault(false);
        left += 2700;
        if (b.handler)
            connect(button, &QPushButton::clicked, this, b.handler);
        else
            connect(button, &QPushButton::clicked, this, [this] { done(Rejected); });
        // The buttons are told apart by handler, so captions can change freely. The one for the
        // default paper is not kept: it stays enabled, and chosenPaperId() answers a click without
        // a row.
        if (b.handler == &FrmShiJuanBiao::onDelete)
            m_cmdDelete = button;
        else if (b.handler == &FrmShiJuanBiao::onOpenChosen)
            m_comViewData = button;
        else if (b.handler == &FrmShiJuanBiao::onFirstPaper)
            m_comSingleRecord = button;
    }
    // The row buttons wait for the first row the user picks and stay enabled afterwards.
    // A picked row is a selected one: the grid makes its first row current (unselected)
    // when it takes the focus, and that row was never chosen.
    for (QPushButton* b : {m_cmdDelete, m_comViewData, m_comSingleRecord})
        b->setEnabled(false);
    // The signal also comes when a selection is lost, as when fill() removes the rows. That does
    // not disable the buttons again, so their handlers must cope with having no row.
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_grid->selectionModel()->hasSelection())
            return;
        for (QPushButton* b : {m_cmdDelete, m_comViewData, m_comSingleRecord})
            b->setEnabled(true);
    });
}

bool FrmShiJuanBiao::load()
{
    std::optional<QList<QStringList>> rows;
    {
        // The inner block ends the busy pointer before a message box can open.
        BusyPointer busy;
        rows = readPaperList();
    }
    if (!rows) {
        msgBox(QStringLiteral("无法读取本地数据库的内容！请检查数据库！"), QStringLiteral("数据库错误："));
        return false;
    }
    fill(*rows);
    return true;
}

// Removes only the rows, because clearing the whole model would drop the captions too. The model
// owns the new items, and an empty list leaves just the headings.
void FrmShiJuanBiao::fill(const QList<QStringList>& rows)
{
    m_model->removeRows(0, m_model->rowCount());
    for (const QStringList& row : rows) {
        QList<QStandardItem*> items;
        for (const QString& text : row)
            items << new QStandardItem(text);
        m_model->appendRow(items);
    }
    // Each column as wide as its widest text and heading in the grid's own fonts, so that
    // long IDs and names are not cut.
    m_grid->resizeColumnsToContents();
}

// Refilling drops the selection, so the user has to pick a row again before the next row action.
void FrmShiJuanBiao::refresh()
{
    // A list that cannot be read again keeps the rows shown.
    if (const auto rows = readPaperList())
        fill(*rows);
}

// Once the rows are gone chosen() finds nothing, so a handler that needs the ID must copy it
// before closing.
void FrmShiJuanBiao::done(int result)
{
    m_model->removeRows(0, m_model->rowCount());
    app().ChuanDi_ShiJuanHao.clear();
    QDialog::done(result);
}

// Single selection yields one row at most. The column must be one that fill() gave an item, since
// item() returns null for a cell without one.
std::optional<QString> FrmShiJuanBiao::chosen(int column) const
{
    const QModelIndexList picked = m_grid->selectionModel()->selectedRows();
    if (picked.isEmpty())
        return std::nullopt;
    return m_model->item(picked.first().row(), column)->text();
}

void FrmShiJuanBiao::onDelete()
{
    const std::optional<QString> id = chosen(kPaperListIdColumn);
    if (!id)
        return;
    // The ID found above proves that a row is selected, so this second lookup has a value to
    // dereference.
    const int n = paperListCount(*chosen(kPaperListCountColumn));
    const QString careful = QStringLiteral("请谨慎操作");
    // A paper without questions is confirmed once. With 12 questions the first box names the 12
    // and a second box asks again; a No to either keeps the paper.
    if (n < 1) {
        if (!msgYesNo(QStringLiteral("真的要删除当前试卷吗？--删除之后将无法恢复数据！"), careful))
            return;
    } else if (!msgYesNo(QStringLiteral("确定要删除当前试卷及其关联的") + QString::number(n) + QStringLiteral("道试题吗？"), careful)
               || !msgYesNo(QStringLiteral("再次确定要删除当前试卷集吗？--删除之后将无法恢复数据！"), QStringLiteral("再次谨慎确定"))) {
        return;
    }
    // When the deletion reports failure, the rows stay as they are and no success message appears.
    if (!DeleteLocalShiJuan(*id))
        return;
    msgBox(QStringLiteral("已成功删除当前试卷及有关试题！"));
    refresh();
}

std::optional<QString> FrmShiJuanBiao::chosenPaperId() const
{
    const std::optional<QString> id = chosen(kPaperListIdColumn);
    if (!id) {
        msgBox(kNoRow);
        return std::nullopt;
    }
    // An empty text and a single blank both fail this test, as neither sorts after one blank.
    if (!present(*id)) {
        msgBox(kNoPaper);
        return std::nullopt;
    }
    return id;
}

// The only handler here that closes with Accepted. If the paper could not be made current, the
// list stays open.
void FrmShiJuanBiao::onSetCurrent()
{
    const std::optional<QString> id = chosenPaperId();
    if (id && makePaperCurrent(*id))
        done(Accepted);
}

void FrmShiJuanBiao::onOpenChosen()
{
    const std::optional<QString> id = chosenPaperId();
    if (!id)
        return;
    // The list stays open beneath the editor and is not read again afterwards.
    app().ChuanDi_ShiJuanHao = *id;
    // With the mode empty the editor shows the paper named above; the value "添加" would make it
    // start a new one.
    app().ChuanDi_MoShi.clear();
    openers().openPaperEditor();
}

void FrmShiJuanBiao::onAddPaper()
{
    // Closing comes first because done() clears the paper number and the list should be gone
    // before the editor opens. The editor's load() then finds the mode "添加" and starts a new
    // paper.
    done(Rejected);
    app().ChuanDi_MoShi = QStringLiteral("添加");
    app().ChuanDi_ShiJuanHao.clear();
    openers().openPaperEditor();
}

// A blank paper number makes the editor's load() stay at position 1, whatever row is selected
// here. If there are no papers, the editor starts a new one.
void FrmShiJuanBiao::onFirstPaper()
{
    done(Rejected);
    app().ChuanDi_ShiJuanHao.clear();
    app().ChuanDi_MoShi.clear();
    openers().openPaperEditor();
}

} // namespace vx
