/*
 * Shows the exam category rows in a maximized dialog, where they are edited in a grid and sent to
 * the server in one batch. The model holds the rows and the pending changes; the handlers work on
 * the model, and sendChanges() is the step that writes. load() has to follow construction, since
 * the constructor leaves the grid without rows and the rights unapplied. reread() fills the model,
 * both on load and after a successful send. The current row of the grid drives delete, test and
 * the record box, which setCurrentRow() and the selection signal both keep up to date.
 */
#include "exams/FrmKsLeibie.h"

#include "core/AppState.h"
#include "core/MekSqlKaoShi.h"
#include "display/ScreenTwips.h"
#include "core/MekSqlKaoShiCategory.h"
#include "platform/ui/BusyPointer.h"
#include "exams/ExamRules.h"
#include "exams/PendingRowsModel.h"
#include "platform/notify/Notifier.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ShortScreenPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace vx {

namespace {

// Matches the 400 twips given to each button, so the strip is exactly one button high.
constexpr int kButtonStripTwips = 400;


} // namespace

FrmKsLeibie::FrmKsLeibie(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmKsLeibie"));
    setWindowTitle(QStringLiteral("考试类别远程设置页"));
    setWindowState(Qt::WindowMaximized);

    m_model = new PendingRowsModel(examCategoryColumns(), kCategoryKeyColumn, {}, this);
    m_grid = ui::make<QTableView>(this, QStringLiteral("grdDataGrid")).font(ui::songTi(12));
    m_grid->horizontalHeader()->setFont(ui::songTi(14.25, true));
    m_grid->setModel(m_model);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Connected after setModel(), because the view gets a new selection model there and a
    // connection to an earlier one would be lost. Rows count from 0 and the box from 1; an invalid
    // index has row -1 and so gives 0.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { m_position->setText(recordPositionText(current.row() + 1)); });

    m_buttons = ui::make<QWidget>(this, QStringLiteral("picButtons"));
    m_buttons->setFixedHeight(ui::twipsToPixels(kButtonStripTwips));
    const auto button = [this](const char* name, const QString& text, int left, int width, void (FrmKsLeibie::*handler)()) {
        QPushButton* b = ui::make<QPushButton>(m_buttons, QString::fromUtf8(name)).text(text).twips(left, 0, width, 400);
        // In a QDialog an auto-default button is pressed by Enter, which here could trigger a
        // command while the user is working in the grid.
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    m_cmdAdd = button("cmdAdd", QStringLiteral("添加(&A)"), 0, 1095, &FrmKsLeibie::onAdd);
    m_cmdUpdate = button("cmdUpdate", QStringLiteral("更新(&U)"), 1155, 1095, &FrmKsLeibie::onUpdate);
    m_cmdDelete = button("cmdDelete", QStringLiteral("删除(&D)"), 2310, 1095, &FrmKsLeibie::onDelete);
    m_cmdRefresh = button("cmdRefresh", QStringLiteral("刷新(&R)"), 3465, 1095, &FrmKsLeibie::onRefresh);
    m_cmdClose = button("cmdClose", QStringLiteral("关闭(&C)"), 4620, 1095, &FrmKsLeibie::reject);
    m_position = ui::make<QLineEdit>(m_buttons, QStringLiteral("TextJiLu"))
                     .text(QStringLiteral(" 记录 N"))
                     .twips(5835, 0, 2400, 400)
                     .font(ui::songTi(10.5));
    m_position->setReadOnly(true);
    m_cmdTest = button("Command测试", QStringLiteral("测 试 连 接 串 正 确 否"), 8355, 3600, &FrmKsLeibie::onTest);
    ui::setButtonColour(m_cmdTest, 0x00FFC0C0);
    ui::placeOnShortScreen(this, [] { return isShortScreen() ? std::optional<int>(0) : std::nullopt; });
}

bool FrmKsLeibie::allowed() const { return examAdminDoors(app().MyUserInfo).categories; }

void FrmKsLeibie::load()
{
    BusyPointer busy;
    reread();
    const bool ok = allowed();
    if (!ok) {
        msgBox(QStringLiteral("用户身份不允许执行此远程操作，已锁定各项按钮！"));
        setWindowTitle(QStringLiteral("没有操作数据的权限，显示空白页！"));
    }
    // The close button is left out of the list, so a user without the rights can still leave.
    for (QWidget* w : std::initializer_list<QWidget*>{m_cmdAdd, m_cmdDelete, m_cmdRefresh, m_cmdUpdate, m_cmdTest, m_grid})
        w->setEnabled(ok);
    m_grid->setVisible(ok);
}

void FrmKsLeibie::reread()
{
    QString error;
    const auto rows = readExamCategoryRows(&error);
    if (!rows) {
        msgBox(error);
        m_model->load({});
        return;
    }
    // Taken before the load replaces the rows, then clamped to the new count: row 7 with 5 rows
    // left becomes 4, no current row (-1) becomes 0, and an empty table gives -1, which
    // setCurrentRow() shows as record 0.
    const int row = currentRow();
    m_model->load(*rows);
    setCurrentRow(std::min(std::max(row, 0), m_model->rowCount() - 1));
}

int FrmKsLeibie::currentRow() const { return m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1; }

void FrmKsLeibie::setCurrentRow(int row)
{
    if (row < 0 || row >= m_model->rowCount()) {
        m_position->setText(recordPositionText(0));
        return;
    }
    // The column is kept so the cursor stays in the same field; without a current cell it is -1
    // and becomes 0.
    const int column = std::max(m_grid->currentIndex().column(), 0);
    m_grid->setCurrentIndex(m_model->index(row, column));
    // After a delete the view may already stand on that row (the next one moved up),
    // and then no change of row is signalled: the box must not keep the old number.
    m_position->setText(recordPositionText(row + 1));
}

void FrmKsLeibie::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    const int strip = m_buttons->height();
    m_buttons->setGeometry(0, height() - strip, width(), strip);
    // The max() calls keep the size from going negative when the window is smaller than the
    // margins and the strip.
    m_grid->setGeometry(0, 0, std::max(width() - ui::twipsToPixels(100), 0),
                        std::max(height() - ui::twipsToPixels(30) - strip, 0));
}

void FrmKsLeibie::onAdd()
{
    const int row = m_model->appendEmptyRow();
    m_grid->setFocus();
    m_grid->setCurrentIndex(m_model->index(row, kCategoryKeyColumn));
}

void FrmKsLeibie::onUpdate()
{
    if (m_model->hasPending())
        sendChanges();
}

bool FrmKsLeibie::sendChanges()
{
    // A row the exam could not run with is named before anything is sent; the edits stay.
    const QStringList& columns = examCategoryColumns();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (!m_model->isPending(row))
            continue;
        const QString refusal =
            categoryRowRefusal([&](const QString& column) { return m_model->text(row, int(columns.indexOf(column))); });
        // The first refused row stops the send and becomes current, so the message refers to the
        // row the user sees.
        if (!refusal.isEmpty()) {
            setCurrentRow(row);
            msgBox(refusal);
            return false;
        }
    }
    QString error;
    bool sent = false;
    {
        // The inner block ends the busy pointer before a message box can open.
        BusyPointer busy;
        sent = saveExamCategoryChanges(m_model->pendingChanges(), &error);
    }
    if (!sent) {
        msgBox(error);
        return false;
    }
    // Reached only after a successful save, so a refused or failed send keeps the pending edits. A
    // failure to read here still returns true, because the changes are already stored.
    reread();
    return true;
}

void FrmKsLeibie::reject()
{
    // A cell still being typed in counts as a change.
    if (QWidget* typing = QApplication::focusWidget(); typing && m_grid->isAncestorOf(typing) && typing != m_grid)
        typing->clearFocus();
    // Asked only after the focus was cleared, since losing the focus makes the cell editor commit
    // its text to the model.
    if (m_model->hasPending()) {
        switch (msgYesNoCancel(QStringLiteral("考试类别中有尚未更新到服务器的修改（包括已确认的删除）。") + QStringLiteral("\r\n\r\n")
                                   + QStringLiteral("【是】更新到服务器后关闭；【否】放弃这些修改并关闭；【取消】返回继续编辑。"),
                               QStringLiteral("是否更新修改？"))) {
        case Notifier::Choice::Yes:
            // A failed send returns without QDialog::reject(), so the window stays open with the
            // edits.
            if (!sendChanges())
                return;
            break;
        case Notifier::Choice::No:
            break;
        case Notifier::Choice::Cancel:
            return;
        }
    }
    QDialog::reject();
}

void FrmKsLeibie::onDelete()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const QString category = m_model->text(row, kCategoryKeyColumn);
    if (!msgYesNo(QStringLiteral("确信要删除你选中的[ ") + category + QStringLiteral(" ]考类信息吗？---但不删除考生及试题集"),
                  QStringLiteral("请谨慎操作！")))
        return;
    m_model->removeRowAt(row);
    // The row that moved up becomes current, or the new last one: deleting row 4 of 5 selects 3,
    // and deleting the only row gives -1.
    setCurrentRow(std::min(row, m_model->rowCount() - 1));
}

// Repaints the visible cells only; nothing is read from the server and pending edits stay.
void FrmKsLeibie::onRefresh() { m_grid->viewport()->update(); }

void FrmKsLeibie::onTest()
{
    const int row = currentRow();
    if (row < 0) {
        msgBox(QStringLiteral("数据定位错误，请重新定位后，再进行测试！"));
        return;
    }
    // Read from the model, so a condition edited but not yet sent can be tried before it is
    // stored.
    const QString condition = m_model->text(row, kCategoryConditionColumn);
    if (isBlankCondition(condition)) {
        msgBox(QStringLiteral("条件串不能为空，请点击选择记录后，再进行测试！"));
        return;
    }
    qint32 n = 0;
    {
        BusyPointer busy;
        n = CountKaoShiQuestions(condition);
    }
    msgBox(QStringLiteral("本次测试共返回【 %1 】行记录！").arg(n));
}

} // namespace vx
