/*
 * Runs the roster screen: it builds the strips and the grid, reads rows from the server into
 * m_model, and passes the buttons' work to the core calls. The constructor only lays out an empty
 * screen; load() must follow to fill the category list, check the rights and read the first view.
 * List reads for the grid go through showView, which remembers the view and category in m_view and
 * m_viewCategory so that onRefresh can repeat them. Buttons that act on a row take the category
 * from that row, not from the combo box, and copy it before the list is reloaded. Each
 * setBusy(true) is matched by one setBusy(false).
 */
#include "exams/FrmKsKaoSheng.h"

#include "core/AppState.h"
#include "core/ExamLimits.h"
#include "core/MekSqlKaoShi.h"
#include "core/MekSqlKaoShiLists.h"
#include "exams/ExamRules.h"
#include "exams/PendingRowsModel.h"
#include "platform/notify/Notifier.h"
#include "platform/text/TextUtils.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/PagePrinting.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace vx {

namespace {

// Twips. The controls in the top strip start at 60 and are 360 high, so 500 leaves 80 below them.
// resizeEvent subtracts 530 for this strip plus a gap of 30, so a new height here needs that
// number changed too.
constexpr int kTopTwips = 500;
constexpr int kButtonStripTwips = 400;
const QString kRemoteBroken = QStringLiteral("处理远程数据库时出现错误，可能远程连接线路已断开？");
const QString kNoRecord = QStringLiteral("远程数据库中，无对应记录！出错了");
const QString kScoringFailed = QStringLiteral("程序出错了？");

// What a button that works on the chosen examinee's category says when no row is chosen.
QString chooseRowFirst(const QString& action)
{
    return QStringLiteral("请先在列表中点击选定一个考生记录，再") + action + QStringLiteral("！");
}

} // namespace

// CustomizeWindowHint drops the default window buttons, so the title bar keeps only the title and
// the close button. The order of construction matters: connections and m_locked come last because
// they use the buttons made before them.
FrmKsKaoSheng::FrmKsKaoSheng(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmKsKaoSheng"));
    setWindowTitle(QStringLiteral("设置考生表信息"));
    setWindowState(Qt::WindowMaximized);

    m_top = ui::make<QWidget>(this, QStringLiteral("picTop"));
    m_top->setFixedHeight(ui::twipsToPixels(kTopTwips));
    ui::make<QLabel>(m_top, QStringLiteral("LabelKaoLei")).text(QStringLiteral("考类：")).twips(60, 60, 600, 360);
    m_category = ui::make<QComboBox>(m_top, QStringLiteral("Combo考类")).twips(660, 60, 3000, 360);
    const auto topButton = [this](const char* name, const QString& text, int left, int width) {
        QPushButton* b = ui::make<QPushButton>(m_top, QString::fromUtf8(name)).text(text).twips(left, 60, width, 360);
        // In a QDialog, push buttons are auto-default unless told otherwise, and Enter typed in
        // the examinee ID field would then press one of them.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* print = topButton("dcButPrint", QStringLiteral("打印此页"), 3720, 1200);
    ui::make<QLabel>(m_top, QStringLiteral("LabelKaoSheng")).text(QStringLiteral("考试人ID：")).twips(5040, 60, 1080, 360);
    m_newId = ui::make<QLineEdit>(m_top, QStringLiteral("Text考生")).tip(QStringLiteral("请输入[新考生ID]")).twips(6120, 60, 2000, 360);
    QPushButton* add = topButton("Command添加考生", QStringLiteral("添加新考生"), 8180, 1400);
    QPushButton* passwords = topButton("Command考类密码", QStringLiteral("新生成该考类随机密码"), 9640, 2400);
    QPushButton* ranking = topButton("Command考类排名", QStringLiteral("排名"), 12100, 900);

    m_model = new PendingRowsModel(examRosterColumns(), kRosterKeyColumn, {kRosterKeyColumn}, this);
    m_grid = ui::make<QTableView>(this, QStringLiteral("grdDataGrid"));
    // The model is set before selectionModel() is asked for below, because setModel gives the view
    // a new selection model and a connection to an earlier one would hear nothing.
    m_grid->setModel(m_model);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Rows count from 0 and the shown position from 1. m_position is created further
                // down, which is fine only because no row can become current before load() fills
                // the model.
                m_position->setText(current.isValid() ? recordPositionText(current.row() + 1) : QStringLiteral("记录未定位！"));
            });

    m_buttons = ui::make<QWidget>(this, QStringLiteral("picButtons"));
    m_buttons->setFixedHeight(ui::twipsToPixels(kButtonStripTwips));
    int left = 0;
    // Places buttons from left to right: each takes its width plus a gap of 60, so a button 1000
    // wide moves the next one 1060 to the right. It changes left, so the order of the calls is the
    // order on screen.
    const auto button = [this, &left](const char* name, const QString& text, int width) {
        QPushButton* b = ui::make<QPushButton>(m_buttons, QString::fromUtf8(name)).text(text).twips(left, 0, width, 400);
        b->setAutoDefault(false);
        left += width + 60;
        return b;
    };
    QPushButton* cmdAdd = button("cmdAdd", QStringLiteral("添加(&A)"), 1000);
    cmdAdd->setEnabled(false);
    cmdAdd->hide();
    // Takes back the 1000 + 60 that the hidden add button used, so the update button starts at 0,
    // delete at 1060 and refresh at 2120.
    left -= 1060;
    QPushButton* update = button("cmdUpdate", QStringLiteral("更新(&U)"), 1000);
    QPushButton* del = button("cmdDelete", QStringLiteral("删除(&D)"), 1000);
    QPushButton* refresh = button("cmdRefresh", QStringLiteral("刷新(&R)"), 1000);
    m_position = ui::make<QLineEdit>(m_buttons, QStringLiteral("TextJiLu")).text(QStringLiteral(" 记录 N")).twips(left, 0, 1800, 400);
    m_position->setReadOnly(true);
    // The position field is not made by the lambda, so its 1800 plus the gap of 60 is added by
    // hand; the next button starts at 3180 + 1860 = 5040.
    left += 1860;
    QPushButton* drawOne = button("Command考生", QStringLiteral("生成该类下单人试题"), 2200);
    QPushButton* drawAll = button("Command整理", QStringLiteral("生成该类下所有的试题"), 2400);
    QPushButton* deleteSets = button("Command删除", QStringLiteral("删除该类的所有试题"), 2400);
    QPushButton* score = button("Command成绩", QStringLiteral("整理该类成绩排名"), 2200);
    QPushButton* close = button("cmdClose", QStringLiteral("关闭(&C)"), 1000);

    m_busyFrame = ui::make<QFrame>(this, QStringLiteral("FrameWork")).twips(3000, 2000, 5400, 1800);
    m_busyFrame->setFrameShape(QFrame::Box);
    m_busyFrame->setAutoFillBackground(true);
    ui::make<QLabel>(m_busyFrame, QStringLiteral("LabelWorkTitle")).text(QStringLiteral(" 正在忙碌中 ")).twips(120, 60, 5000, 360);
    ui::make<QLabel>(m_busyFrame, QStringLiteral("LabelWork1")).text(QStringLiteral("请耐心等待 。。。。。。")).twips(240, 480, 5000, 360);
    ui::make<QLabel>(m_busyFrame, QStringLiteral("LabelWork2")).text(QStringLiteral("正自动处理远程的数据集；")).twips(240, 900, 5000, 360);
    ui::make<QLabel>(m_busyFrame, QStringLiteral("Label1")).text(QStringLiteral("完成后，将自动隐藏提示。")).twips(240, 1320, 5000, 360);
    m_busyFrame->hide();
    // Lets eventFilter see mouse presses on the frame, which has no handler of its own.
    m_busyFrame->installEventFilter(this);

    // The buttons load() switches on or off by the user's rights. Print and close are left out and
    // stay usable without them; a new button that touches exam data belongs in this list.
    m_locked = {add, update, del, refresh, drawOne, deleteSets, drawAll, score, passwords, ranking};
    connect(m_category, &QComboBox::currentTextChanged, this, &FrmKsKaoSheng::onCategoryChosen);
    connect(print, &QPushButton::clicked, this, &FrmKsKaoSheng::onPrint);
    connect(add, &QPushButton::clicked, this, &FrmKsKaoSheng::onAddExaminee);
    connect(passwords, &QPushButton::clicked, this, &FrmKsKaoSheng::onPasswords);
    connect(ranking, &QPushButton::clicked, this, &FrmKsKaoSheng::onRanking);
    connect(update, &QPushButton::clicked, this, &FrmKsKaoSheng::onUpdate);
    connect(del, &QPushButton::clicked, this, &FrmKsKaoSheng::onDelete);
    connect(refresh, &QPushButton::clicked, this, &FrmKsKaoSheng::onRefresh);
    connect(drawOne, &QPushButton::clicked, this, &FrmKsKaoSheng::onDrawOne);
    connect(drawAll, &QPushButton::clicked, this, &FrmKsKaoSheng::onDrawAll);
    connect(deleteSets, &QPushButton::clicked, this, &FrmKsKaoSheng::onDeleteSets);
    connect(score, &QPushButton::clicked, this, &FrmKsKaoSheng::onScore);
    connect(close, &QPushButton::clicked, this, &FrmKsKaoSheng::reject);
}

void FrmKsKaoSheng::load()
{
    setBusy(true);
    // Clearing and filling the combo box emits currentTextChanged, as the first added item becomes
    // current. While this flag is false onCategoryChosen ignores those signals, so no category
    // view is read by accident.
    m_listFilled = false;
    m_category->clear();
    if (const auto names = allExamCategories())
        m_category->addItems(*names);
    // No category is preselected, so the list starts with every examinee and onAddExaminee refuses
    // until one is picked.
    m_category->setCurrentIndex(-1);
    m_listFilled = true;
    const bool ok = examAdminDoors(app().MyUserInfo).roster;
    if (ok)
        showView(RosterView::All, QString());
    setBusy(false);
    if (!ok) {
        msgBox(QStringLiteral("用户身份不允许执行此远程操作，已锁定各项按钮！"));
        setWindowTitle(QStringLiteral("没有操作数据的权限，显示空白页！"));
    }
    // Set in both directions, so calling load() again after the user's rights change also unlocks
    // the buttons.
    for (QPushButton* b : m_locked)
        b->setEnabled(ok);
    m_grid->setEnabled(ok);
    m_grid->setVisible(ok);
}

void FrmKsKaoSheng::showView(RosterView view, const QString& category)
{
    // Remembered before the read: if the read fails the old rows stay in the grid, and the next
    // refresh tries the newly asked view again. When onRefresh calls, category refers to
    // m_viewCategory itself, and assigning a QString to itself is harmless.
    m_view = view;
    m_viewCategory = category;
    QString error;
    const auto rows = readExamRosterRows(view, category, &error);
    if (!rows) {
        msgBox(error);
        return;
    }
    // Taken before the load, which may drop the current index. It is -1 when no row was current.
    const int row = m_grid->currentIndex().row();
    m_model->load(*rows);
    // Keeps the cursor near its old place: old row 7 with 5 rows now gives row 4, and -1 gives row
    // 0. The check for rows is needed because std::clamp is undefined when its upper bound, here
    // -1, lies below its lower one.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(std::clamp(row, 0, m_model->rowCount() - 1), 0));
}

// An empty result means either no current row or an empty cell; callers cannot tell the two apart.
QString FrmKsKaoSheng::currentText(int column) const
{
    const QModelIndex i = m_grid->currentIndex();
    return i.isValid() ? m_model->text(i.row(), column) : QString();
}

bool FrmKsKaoSheng::rowChosen(const QString& action) const
{
    // Tests the category cell rather than the index, so a row without a category also counts as
    // not chosen. The callers can then rely on a category that is not empty.
    if (!currentText(kRosterCategoryColumn).isEmpty())
        return true;
    msgBox(chooseRowFirst(action));
    return false;
}

void FrmKsKaoSheng::showExaminee(const QString& category, const QString& examinee)
{
    // The current view is kept if it covers every examinee or already belongs to this category,
    // its ranking included; otherwise the list switches to the category.
    if (m_view == RosterView::All || m_viewCategory == category)
        onRefresh();
    else
        showView(RosterView::Category, category);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        // Both columns must match, since the view of every examinee can hold the same ID under
        // another category. With no match the row set by showView stays current.
        if (m_model->text(row, kRosterCategoryColumn) == category && m_model->text(row, kRosterExamineeColumn) == examinee) {
            m_grid->setCurrentIndex(m_model->index(row, kRosterExamineeColumn));
            m_grid->scrollTo(m_grid->currentIndex());
            return;
        }
    }
}

// Override cursors stack in Qt, so every true needs exactly one false, on early returns too, or
// the busy cursor stays for the whole application.
void FrmKsKaoSheng::setBusy(bool busy)
{
    if (busy) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        m_busyFrame->show();
        m_busyFrame->raise();
        // Paints at once. show() only schedules a paint for the event loop, which does not get
        // control back while the handler goes on with its database work.
        repaint();
    } else {
        QApplication::restoreOverrideCursor();
        m_busyFrame->hide();
    }
}

bool FrmKsKaoSheng::eventFilter(QObject* watched, QEvent* e)
{
    // A click puts the notice away but leaves the busy cursor, which only setBusy(false) restores.
    // The event still goes on to the base class.
    if (watched == m_busyFrame && e->type() == QEvent::MouseButtonPress)
        m_busyFrame->hide();
    return QDialog::eventFilter(watched, e);
}

void FrmKsKaoSheng::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    const int strip = m_buttons->height();
    m_top->setGeometry(0, 0, width(), m_top->height());
    m_buttons->setGeometry(0, height() - strip, width(), strip);
    // With a height of 9000 twips the grid starts at 500 and is 9000 - 530 - 400 = 8070 high,
    // ending 30 above the button strip at 8600. The lower bound of 0 keeps a very small window
    // from giving negative sizes.
    m_grid->setGeometry(0, m_top->height(), std::max(width() - ui::twipsToPixels(100), 0),
                        std::max(height() - ui::twipsToPixels(530) - strip, 0));
}

void FrmKsKaoSheng::onCategoryChosen()
{
    if (m_listFilled && !m_category->currentText().isEmpty())
        showView(RosterView::Category, m_category->currentText());
}

void FrmKsKaoSheng::onRanking()
{
    if (!rowChosen(QStringLiteral("查看该考类的排名")))
        return;
    const QString category = currentText(kRosterCategoryColumn);
    setBusy(true);
    showView(RosterView::Ranking, category);
    setBusy(false);
}

void FrmKsKaoSheng::onRefresh() { showView(m_view, m_viewCategory); }

void FrmKsKaoSheng::onAddExaminee()
{
    // The filtered text is written back first, so the empty check, the server call and the search
    // in the list all use the same ID the user sees.
    m_newId->setText(GuoLvStr(m_newId->text()));
    const QString category = m_category->currentText();
    if (category.isEmpty()) {
        msgBox(QStringLiteral("考类不能为空！"));
        return;
    }
    if (m_newId->text().isEmpty()) {
        msgBox(QStringLiteral("考生不能为空！"));
        return;
    }
    // 0 means added, 1 already there, 2 or more several records with this ID, and a negative value
    // a failure whose text is in app().CuoWuXinXi. Only 0 and 1 reload the list, so no list read
    // comes between a failure and the display of its text.
    const qint32 found = addExamRosterExaminee(category, m_newId->text());
    // The list shows the examinee at once, chosen, so that the category's buttons act on it.
    if (found >= 0 && found <= 1)
        showExaminee(category, m_newId->text());
    if (found == 0)
        msgBox(QStringLiteral("已经顺利添加该考生ID号！"));
    else if (found == 1)
        msgBox(QStringLiteral("该考生已经存在，不用重复添加！"));
    else if (found >= 2)
        msgBox(QStringLiteral("有多个重复考生记录，错误！"));
    else
        msgBox(app().CuoWuXinXi);
}

void FrmKsKaoSheng::onPasswords()
{
    if (!rowChosen(QStringLiteral("生成该考类的随机密码")))
        return;
    // The chosen row only names the category; the new passwords go to all of its examinees.
    const QString category = currentText(kRosterCategoryColumn);
    if (!msgYesNo(QStringLiteral("确定要重新生成此考类中全部考生的密码吗？")))
        return;
    setBusy(true);
    const qint32 n = RandomKaoShengPasswords(category);
    setBusy(false);
    msgBox(QStringLiteral("已生成该考类 %1 个考生的密码！").arg(n));
    onRefresh();
}

// Call it with the busy display on. On true it stays on for the draw; on false it has been ended
// here and the message dealt with, so the caller just returns.
bool FrmKsKaoSheng::readCategoryForDraw(const QString& category)
{
    const qint16 found = ReadKaoLei(category);
    // A category the exam could not run with (a set larger than the exam screen shows,
    // no minutes) is said once, before any examinee's set is touched.
    const QString refusal = found == 1 ? examCategoryRefusal(app().KaoLeiInfo) : QString();
    if (found == 1 && refusal.isEmpty())
        return true;
    setBusy(false);
    if (!refusal.isEmpty())
        msgBox(refusal);
    else if (found != -1) // -1: the failure has been shown
        msgBox(kNoRecord);
    return false;
}

void FrmKsKaoSheng::onDrawOne()
{
    if (!rowChosen(QStringLiteral("生成该考生的试题集")))
        return;
    // Both values are copies, as the refresh at the end can change the current row.
    const QString category = currentText(kRosterCategoryColumn);
    const QString examinee = currentText(kRosterExamineeColumn);
    if (!msgYesNo(QStringLiteral("确定要生成单个考生[ ") + examinee + QStringLiteral(" ] 、考类[ ") + category
                  + QStringLiteral(" ] 的试题集吗？\r\n\r\n注意：这将删除以前的远程考试数据，生成新的试题集。")))
        return;
    setBusy(true);
    if (!readCategoryForDraw(category))
        return;
    const qint32 n = ShengCheng_KaoTi(examinee, category);
    setBusy(false);
    msgBox(QStringLiteral("已成功生成该考生的 %1 道试题！").arg(n));
    onRefresh();
}

void FrmKsKaoSheng::onDrawAll()
{
    if (!rowChosen(QStringLiteral("生成该考类所有考生的试题集")))
        return;
    const QString category = currentText(kRosterCategoryColumn);
    if (!msgYesNo(QStringLiteral("确定要生成考类[") + category
                  + QStringLiteral("]下所有考生的试题集吗？这将删除以前的远程考试数据，生成新的试题集。")))
        return;
    setBusy(true);
    if (!readCategoryForDraw(category))
        return;
    QString error;
    // The examinees are read afresh instead of taken from the grid, which may be showing another
    // view, such as the list of every examinee.
    const auto rows = readExamRosterRows(RosterView::Category, category, &error);
    if (!rows) {
        setBusy(false);
        msgBox(kRemoteBroken);
        return;
    }
    if (rows->isEmpty()) {
        setBusy(false);
        msgBox(QStringLiteral("该考类中无考生记录，无法完成处理？？？"));
        return;
    }
    qint64 total = 0;
    for (const QStringList& row : *rows) {
        // A failed draw is reported by the draw itself and adds nothing to the total.
        const qint32 n = ShengCheng_KaoTi(row.at(kRosterExamineeColumn), category);
        if (n > 0)
            total += n;
    }
    setBusy(false);
    msgBox(QStringLiteral("已成功生成 %1 个考生的共 %2 道试题！").arg(rows->size()).arg(total));
    onRefresh();
}

void FrmKsKaoSheng::onDeleteSets()
{
    if (!rowChosen(QStringLiteral("删除该考类的所有试题")))
        return;
    const QString category = currentText(kRosterCategoryColumn);
    if (!msgYesNo(QStringLiteral("真的要删除考类[") + category + QStringLiteral("]下所有考生的试题集吗？这将删除以前的远程考试数据。")))
        return;
    setBusy(true);
    const bool ok = deleteCategorySets(category);
    setBusy(false);
    if (!ok) {
        msgBox(QStringLiteral("删除【考题库】数据时出现错误，可能远程连接线路已断开？"));
        return;
    }
    msgBox(QStringLiteral("已成功删除[此考类下所有考生]的试题集！ 数据自动刷新。"));
    onRefresh();
}

void FrmKsKaoSheng::onScore()
{
    if (!rowChosen(QStringLiteral("整理该考类的成绩排名")))
        return;
    const QString category = currentText(kRosterCategoryColumn);
    // Runs before setBusy(true), so this early return has no override cursor to restore.
    if (ReadKaoLei(category) < 1) {
        m_busyFrame->hide();
        msgBox(kScoringFailed);
        return;
    }
    setBusy(true);
    // The ranking runs only if the scoring returned 0 or more; a negative result skips it.
    const bool ok = TongJi_KaoLei(category) >= 0 && PaiMing_KaoLei(category);
    if (ok)
        onRefresh();
    setBusy(false);
    msgBox(ok ? QStringLiteral("已顺利完成：[") + category + QStringLiteral("]考类下所有考生的成绩整理任务。") : kScoringFailed);
}

void FrmKsKaoSheng::onDelete()
{
    if (!rowChosen(QStringLiteral("删除该考生")))
        return;
    const QModelIndex current = m_grid->currentIndex();
    const QString category = currentText(kRosterCategoryColumn);
    const QString examinee = currentText(kRosterExamineeColumn);
    if (!msgYesNo(QStringLiteral("确信要删除你选中的[ ") + examinee + QStringLiteral(" ]考生在该考类下的信息及相关试题集吗？"),
                  QStringLiteral("请谨慎操作！")))
        return;
    // The question sets go first. If that fails, the roster row is left alone and the examinee can
    // still be chosen for another try.
    if (!DeleteKaoTi(examinee, category)) {
        msgBox(QStringLiteral("删除此人的考类试题集时，出现错误！"));
        return;
    }
    msgBox(QStringLiteral("已成功删除此人的考类试题集！"));
    QString error;
    // The key is read from the current row only now, so nothing above may reload the grid or move
    // its current row.
    const QJsonObject change{{QStringLiteral("delete"), QJsonArray{currentText(kRosterKeyColumn)}}};
    if (!saveExamRosterChanges(change, &error)) {
        msgBox(error);
        return;
    }
    const int row = current.row();
    onRefresh();
    // Deleting the last of 5 rows, row 4, leaves 4 rows and selects row 3; deleting from the
    // middle selects the row that moved up.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(std::min(row, m_model->rowCount() - 1), 0));
}

void FrmKsKaoSheng::onUpdate()
{
    if (!m_model->hasPending())
        return;
    // Minutes no exam can run with are named before anything is sent; the edits stay.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        // Only minutes that would be sent are judged, so an unsuitable value already stored does
        // not block other edits.
        if (!m_model->sendsColumn(row, kRosterMinutesColumn))
            continue;
        const QString refusal =
            rosterMinutesRefusal(m_model->text(row, kRosterExamineeColumn), m_model->text(row, kRosterMinutesColumn));
        if (!refusal.isEmpty()) {
            // Moves to the refused cell before the message, so the user sees which one is meant.
            // The check stops at the first refusal.
            m_grid->setCurrentIndex(m_model->index(row, kRosterMinutesColumn));
            msgBox(refusal);
            return;
        }
    }
    QString error;
    if (!saveExamRosterChanges(m_model->pendingChanges(), &error)) {
        msgBox(error);
        // No refresh here: the model keeps the pending edits, and the user can correct them or try
        // again.
        return;
    }
    onRefresh();
}

void FrmKsKaoSheng::onPrint()
{
    // grab() renders the dialog as it stands on screen, so the print holds only the rows scrolled
    // into view.
    if (ui::printOnDefaultPrinter(grab()) != ui::PrintOutcome::Printed)
        msgBox(QStringLiteral("打印当前屏幕时，出现异常！请检查打印机状态？"));
}

} // namespace vx
