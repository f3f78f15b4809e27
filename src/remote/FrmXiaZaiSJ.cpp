/*
 * Lists the server's papers in a grid, runs the reviewers' actions on the selected one and keeps a
 * pause between queries. The category and own-papers slots build a query for runQuery(), which
 * stores it and loads the model, so that onRefresh() can repeat it. The audit, level and price
 * slots go through review(), which checks level and selection, runs the action and refreshes;
 * deletion takes a similar path with its own confirmations. These queries first call
 * StartYanShi(), which locks the query and download controls until the timer has counted down; the
 * first query, in load(), does not.
 */
#include "remote/FrmXiaZaiSJ.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "core/MekUser.h"
#include "core/MekYcUser.h"
#include "core/StatementRunners.h"
#include "platform/net/NetState.h"
#include "platform/notify/Notifier.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/ShortScreenPlacement.h"
#include "remote/WindowBusyPointer.h"
#include "remote/PaperBrowserQuery.h"
#include "remote/PaperGridModel.h"
#include "remote/PaperReview.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace vx {

namespace {

// The pause between queries. The notice in buildControls() states the same 10 seconds in its text
// and must change with it.
constexpr int kPauseSeconds = 10;
constexpr int kButtonBarTwips = 600;
constexpr int kGridTopTwips = 1320;
constexpr int kMarginTwips = 120;

const QString kDownloadCaption = QStringLiteral("下 载 -- 该选中试卷中的试题");
const QString kDownloadCaptionAfterPause = QStringLiteral("下 载 -- 该选中试卷的试题");
const QString kReviewError = QStringLiteral("审核当前试卷集时出现错误，请将详细情况通知管理员！");
const QString kReviewRefusal = QStringLiteral("你的权限不足于审核试卷集！");
const QString kSetError = QStringLiteral("设置当前试卷集时出现错误，请将详细情况通知管理员！");
const QString kSetRefusal = QStringLiteral("你的权限不足于进行此操作！");
const QString kSetDone = QStringLiteral("已成功修改远程数据库中的试卷集。");
const QString kNoPaperSelected = QStringLiteral("你没有选择试卷，请选择【单个试卷】后再进行操作！");

// Up to 15 significant digits without trailing zeros: 12.0 gives 12 and 7.50 gives 7.5.
QString plainNumber(double v) { return QString::number(v, 'g', 15); }

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height)
{
    return ui::make<QLabel>(parent, QString::fromUtf8(name)).text(text).twips(left, top, width, height);
}

// Top 60 and height 480 centre the button in the 600-twip bar.
QPushButton* button(QWidget* parent, const char* name, const QString& text, int left, int width, bool enabled = true)
{
    QPushButton* b = ui::make<QPushButton>(parent, QString::fromUtf8(name)).text(text).twips(left, 60, width, 480);
    b->setEnabled(enabled);
    b->setAutoDefault(false);
    return b;
}

} // namespace

FrmXiaZaiSJ::FrmXiaZaiSJ(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
{
    setObjectName(QStringLiteral("FrmXiaZaiSJ"));
    setWindowTitle(QStringLiteral("远程下载试卷   ----- 可先选择你喜好的类别，再下载选中的试卷。"));
    setFont(ui::songTi(10.5));
    resize(ui::twipsRect(0, 0, 15360, 9900).size());
    ui::placeOnShortScreen(this);
    buildControls();
    load();
}

// The shared app() state outlives the window, so the value kept there is emptied when the window
// goes.
FrmXiaZaiSJ::~FrmXiaZaiSJ()
{
    app().ChuanDi_ShiJuanHao.clear();
}

void FrmXiaZaiSJ::buildControls()
{
    // Doubles as the countdown display: StartYanShi() and the timer write the seconds left into
    // it, and the last tick puts this caption back.
    m_labelS0 = label(this, "LabelS0", QStringLiteral("类别："), 120, 180, 900, 300);
    m_comboDrop = ui::make<QComboBox>(this, QStringLiteral("ComboDrop")).twips(1020, 120, 3000, 360);
    m_commandZiJi = ui::make<QPushButton>(this, QStringLiteral("CommandZiJi"))
                        .text(QStringLiteral("仅显示自己的试卷"))
                        .twips(4140, 105, 2200, 390);
    m_cmdRefresh = ui::make<QPushButton>(this, QStringLiteral("cmdRefresh")).text(QStringLiteral("刷新(&R)")).twips(6460, 105, 1300, 390);
    label(this, "Label本机有", QStringLiteral("本机有"), 7980, 180, 700, 300);
    m_labelS1 = label(this, "LabelS1", QStringLiteral("000"), 8680, 180, 700, 300);
    label(this, "Label还可下载", QStringLiteral("套，还可下载"), 9380, 180, 1400, 300);
    m_labelS2 = label(this, "LabelS2", QStringLiteral("000"), 10780, 180, 700, 300);
    label(this, "Label套试卷", QStringLiteral("套试卷"), 11480, 180, 900, 300);
    m_labelS3 = label(this, "LabelS3", QStringLiteral("此处显示用户信息 。。。。。。"), 120, 600, 15000, 300);
    ui::setForeColour(m_labelS3, 0x00800000);
    QLabel* rule = label(this, "Label规定",
                         QStringLiteral("为均衡服务器运行速度，规定：① 单机数据库的最大下载试卷数 = 自身信誉度 * 20。"
                                        "② 多次操作远程数据库时，需间隔 10 秒。"),
                         120, 960, 15000, 300);
    rule->setFont(ui::songTi(9));

    m_model = new PaperGridModel(this);
    m_grid = ui::make<QTableView>(this, QStringLiteral("grdDataGrid")).twips(120, kGridTopTwips, 15000, 7200);
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(ui::twipsToPixels(300));

    m_buttonBar = ui::make<QWidget>(this, QStringLiteral("picButtons")).twips(0, 8640, 15360, kButtonBarTwips);
    // The reviewer controls start disabled; load() enables them by level after reading the user's
    // data.
    m_com审核试卷 = button(m_buttonBar, "Com审核试卷", QStringLiteral("审核试卷"), 120, 1100, false);
    m_com反向审核 = button(m_buttonBar, "Com反向审核", QStringLiteral("审核报错"), 1260, 1100, false);
    m_combo数字 = ui::make<QComboBox>(m_buttonBar, QStringLiteral("Combo数字")).twips(2400, 90, 700, 360);
    // Editable, so the text need not be one of the digits 0 to 9; onSetLevel() and onSetPrice()
    // therefore parse the text and do not use the index.
    m_combo数字->setEditable(true);
    for (int i = 0; i <= 9; ++i)
        m_combo数字->addItem(QString::number(i));
    m_combo数字->setCurrentIndex(0);
    m_combo数字->setEnabled(false);
    m_com设置信誉度 = button(m_buttonBar, "Com设置信誉度", QStringLiteral("设置信誉度"), 3140, 1300, false);
    m_com设置虚拟金 = button(m_buttonBar, "Com设置虚拟金", QStringLiteral("设置虚拟金"), 4480, 1300, false);
    m_cmdDelete = button(m_buttonBar, "cmdDelete", QStringLiteral("删除(&D)"), 5820, 1100, false);
    m_cmdDelete->setToolTip(QStringLiteral("删除当前记录"));
    m_com下载数据 = button(m_buttonBar, "Com下载数据", kDownloadCaption, 7080, 4200);
    m_com下载数据->setFont(ui::songTi(10.5, true));
    m_cmdClose = button(m_buttonBar, "cmdClose", QStringLiteral("关闭(&C)"), 13860, 1300);

    buildInfoFrame();

    m_timerYanShi = new QTimer(this);
    m_timerYanShi->setObjectName(QStringLiteral("TimerYanShi"));
    m_timerYanShi->setInterval(1000);

    connect(m_comboDrop, &QComboBox::currentIndexChanged, this, &FrmXiaZaiSJ::onCategoryChosen);
    connect(m_commandZiJi, &QPushButton::clicked, this, &FrmXiaZaiSJ::onOwnPapers);
    connect(m_cmdRefresh, &QPushButton::clicked, this, &FrmXiaZaiSJ::onRefresh);
    connect(m_com审核试卷, &QPushButton::clicked, this, &FrmXiaZaiSJ::onAudit);
    connect(m_com反向审核, &QPushButton::clicked, this, &FrmXiaZaiSJ::onReverseAudit);
    connect(m_com设置信誉度, &QPushButton::clicked, this, &FrmXiaZaiSJ::onSetLevel);
    connect(m_com设置虚拟金, &QPushButton::clicked, this, &FrmXiaZaiSJ::onSetPrice);
    connect(m_cmdDelete, &QPushButton::clicked, this, &FrmXiaZaiSJ::onDelete);
    connect(m_com下载数据, &QPushButton::clicked, this, &FrmXiaZaiSJ::onDownload);
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_timerYanShi, &QTimer::timeout, this, &FrmXiaZaiSJ::onTimerYanShi);
    // Enter runs no button: every remote action here starts the 10-second pause.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
}

void FrmXiaZaiSJ::buildInfoFrame()
{
    m_frameXinXi = ui::make<QGroupBox>(this, QStringLiteral("FrameXinXi")).twips(3480, 2400, 8400, 4800);
    // The frame lies over the grid, which would show through without a filled background.
    m_frameXinXi->setAutoFillBackground(true);
    static const char* const names[8] = {"LabXinXi1", "LabXinXi2", "LabXinXi3", "LabXinXi4",
                                          "LabXinXi5", "LabXinXi6", "LabXinXi7", "LabXinXi8"};
    for (int i = 0; i < 8; ++i)
        m_labXinXi[i] = label(m_frameXinXi, names[i], QString(), 240, 360 + i * 420, 4200, 300);
    m_labXinXi[7]->setFixedWidth(ui::twipsToPixels(3600));
    m_labelCom = ui::make<ClickLabel>(m_frameXinXi, QStringLiteral("LabelCom"))
                     .text(QStringLiteral("隐 藏 该 消 息 框"))
                     .twips(240, 4200, 7920, 360)
                     .fore(0x00C00000)
                     .cursor(Qt::PointingHandCursor);
    m_labelCom->setAlignment(Qt::AlignCenter);
    connect(m_labelCom, &ClickLabel::clicked, m_frameXinXi, &QWidget::hide);
    resetInfoLabels();
    m_frameXinXi->hide();
}

void FrmXiaZaiSJ::load()
{
    {
        WindowBusyPointer busy(this);
        const QString me = app().MyUserInfo.用户号;
        // XieRuBenDiUser() runs only after DuQuYcUser() has reported success, so a failed read is
        // not passed on.
        if (DuQuYcUser(me))
            XieRuBenDiUser(me);
        // Filling an empty combo box selects its first entry and emits currentIndexChanged; the
        // flag keeps onCategoryChosen() from starting a pause and another query.
        m_loading = true;
        m_comboDrop->clear();
        m_comboDrop->addItems(app().LieLeiBie.names);
        // names and codes run in parallel, so the combo index also picks the code. With an empty
        // list value(0) gives a default value instead of reading out of range.
        const BrowseQuery first = categoryQuery(level(), app().LieLeiBie.codes.value(0));
        runQuery(first);
        m_comboDrop->setCurrentIndex(0);
        m_loading = false;
    }
    ShowYongHuXinXi();
    m_com下载数据->setEnabled(IsNetConnected());
    const int lvl = level();
    // The limits 7, 8 and 9 are checked again in the slots, and both places must change together.
    // The number box opens at 8, the lower limit of the two actions that read it.
    m_com审核试卷->setEnabled(lvl >= 7);
    m_com反向审核->setEnabled(lvl >= 7);
    m_com设置信誉度->setEnabled(lvl >= 8);
    m_combo数字->setEnabled(lvl >= 8);
    m_com设置虚拟金->setEnabled(lvl >= 9);
    m_cmdDelete->setEnabled(lvl >= 9);
}

void FrmXiaZaiSJ::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int bar = ui::twipsToPixels(kButtonBarTwips);
    // 1440 is the grid's top of 1320 plus a margin of 120 below it. At the design height of 9900
    // the grid gets 9900 - 1440 - 600 = 7860 twips.
    const int gridHeight = height() - ui::twipsToPixels(1440) - bar;
    if (gridHeight <= 0)
        return; // too small to place: the grid keeps its size
    m_grid->setGeometry(m_grid->x(), ui::twipsToPixels(kGridTopTwips), width() - 2 * ui::twipsToPixels(kMarginTwips),
                        gridHeight);
    m_buttonBar->setGeometry(0, height() - bar, width(), bar);
}

int FrmXiaZaiSJ::level() const { return app().MyUserInfo.信誉度; }

// Stores the query before loading it, so onRefresh() can repeat it even when this load fails.
// keepPaper is the ID to select again; on false the error has already been shown.
bool FrmXiaZaiSJ::runQuery(const BrowseQuery& query, const QString& keepPaper)
{
    m_queryStatement = query.statement;
    m_queryValues = query.values;
    QString error;
    if (m_model->load(app().CnnSql, query, &error)) {
        int row = 0;
        // With an empty keepPaper the loop does not run, and an ID that is no longer listed finds
        // no match; both leave row at 0, the first paper.
        for (int r = 0; !keepPaper.isEmpty() && r < m_model->rowCount(); ++r) {
            if (m_model->shownText(r, PaperGridModel::kIdColumn) == keepPaper) {
                row = r;
                break;
            }
        }
        if (m_model->rowCount() > 0) {
            m_grid->selectRow(row);
            m_grid->scrollTo(m_model->index(row, 0));
        }
        return true;
    }
    msgBox(error);
    return false;
}

void FrmXiaZaiSJ::onCategoryChosen(int index)
{
    if (m_loading || index < 0)
        return;
    // Locks the controls before the query starts, so the pause also follows a query that fails.
    StartYanShi();
    WindowBusyPointer busy(this);
    runQuery(categoryQuery(level(), app().LieLeiBie.codes.value(index)));
}

void FrmXiaZaiSJ::onOwnPapers()
{
    StartYanShi();
    WindowBusyPointer busy(this);
    runQuery(ownPapersQuery(level(), app().MyUserInfo.用户号));
}

void FrmXiaZaiSJ::onRefresh()
{
    StartYanShi();
    // The chosen paper stays chosen (after a review action the next download is of the
    // paper the reviewer chose), as long as the query still lists it.
    const int row = currentRow();
    // The ID is read before runQuery() replaces the rows, because the old row number says nothing
    // about the new list.
    runQuery({m_queryStatement, m_queryValues}, row < 0 ? QString() : m_model->shownText(row, PaperGridModel::kIdColumn));
}

void FrmXiaZaiSJ::ShowYongHuXinXi()
{
    const UserInfo& me = app().MyUserInfo;
    // Counts the local papers that belong neither to the standalone user nor to this one. In SQL,
    // <> also leaves out rows whose user is null.
    const int n = CountRecords(app().CnnLocal, QStringLiteral("试卷库"), QStringLiteral("( 用户号 <> ? ) And ( 用户号 <> ? )"),
                               {kStandaloneUser, me.用户号});
    const int lvl = me.信誉度;
    m_labelS1->setText(QString::number(n));
    // Level 3 with 45 such papers leaves 3 * 20 - 45 = 15; above the limit the number turns
    // negative.
    m_labelS2->setText(QString::number(lvl * 20 - n));
    const RemoteUserInfo& server = app().YcUserInfo;
    m_labelS3->setText(QStringLiteral("用户 ") + me.用户号.trimmed() + QStringLiteral(" 信誉度为：") + QString::number(lvl)
                       + QStringLiteral(" 级；现有 ") + plainNumber(server.虚拟金) + QStringLiteral(" 金币；积分数 ")
                       + plainNumber(server.积分数));
}

// The review and delete buttons are not in this group, so a pause does not lock them.
void FrmXiaZaiSJ::setQueriesEnabled(bool on)
{
    m_comboDrop->setEnabled(on);
    m_commandZiJi->setEnabled(on);
    m_cmdRefresh->setEnabled(on);
    m_com下载数据->setEnabled(on);
}

// Called during a running pause, it begins again at 10, since start() restarts an active timer. A
// review action followed by its refresh does this.
void FrmXiaZaiSJ::StartYanShi()
{
    setQueriesEnabled(false);
    m_secondsLeft = kPauseSeconds;
    m_labelS0->setText(QStringLiteral("%1 秒").arg(m_secondsLeft));
    m_timerYanShi->start();
}

// Shows 9 after the first tick and reaches 0 on the tenth, which unlocks the controls, stops the
// timer and replaces both countdown texts with captions.
void FrmXiaZaiSJ::onTimerYanShi()
{
    --m_secondsLeft;
    m_labelS0->setText(QStringLiteral("%1 秒").arg(m_secondsLeft));
    m_com下载数据->setText(QStringLiteral("请等待：") + m_labelS0->text());
    if (m_secondsLeft < 1) {
        setQueriesEnabled(true);
        m_timerYanShi->stop();
        m_labelS0->setText(QStringLiteral("类别："));
        m_com下载数据->setText(kDownloadCaptionAfterPause);
    }
}

int FrmXiaZaiSJ::currentRow() const
{
    const QModelIndex i = m_grid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// An ID of nothing but spaces counts as no selection. The message has been shown by the time an
// empty string comes back, so callers just return; a real ID is returned untrimmed.
QString FrmXiaZaiSJ::selectedPaper() const
{
    const int row = currentRow();
    const QString id = row < 0 ? QString() : m_model->shownText(row, PaperGridModel::kIdColumn);
    if (id.trimmed().isEmpty())
        msgBox(kNoPaperSelected);
    return id.trimmed().isEmpty() ? QString() : id;
}

// Tests the level again at the click, as the button's state dates from load(). A refusal also
// switches the button off.
bool FrmXiaZaiSJ::reviewerMay(int minimum, QPushButton* b, const QString& refusal)
{
    if (level() >= minimum)
        return true;
    msgBox(refusal);
    b->setEnabled(false);
    return false;
}

// The action returns the success text, or nullopt when it failed. On failure the error text is
// shown and the list is not reloaded, so no pause starts; on success onRefresh() reloads it and
// starts one.
void FrmXiaZaiSJ::review(int minimum, QPushButton* b, const QString& refusal, const QString& error,
                         const std::function<std::optional<QString>(const QString&)>& action)
{
    if (!reviewerMay(minimum, b, refusal))
        return;
    const QString paper = selectedPaper();
    if (paper.isEmpty())
        return;
    std::optional<QString> done;
    {
        WindowBusyPointer busy(this);
        done = action(paper);
    }
    if (!done) {
        msgBox(error);
        return;
    }
    msgBox(*done);
    onRefresh();
}

void FrmXiaZaiSJ::onAudit()
{
    review(7, m_com审核试卷, kReviewRefusal, kReviewError, [](const QString& paper) -> std::optional<QString> {
        // The review time is passed as today at 00:00. A negative result is a failure, while 0
        // still counts as success and appears in the message.
        const int n = ShenHe_ShiJuan(paper, QDateTime(now().date(), QTime(0, 0)));
        if (n < 0)
            return std::nullopt;
        return QStringLiteral("已成功审核远程数据库中的当前试卷集。--- ") + QString::number(n);
    });
}

void FrmXiaZaiSJ::onReverseAudit()
{
    review(7, m_com反向审核, kReviewRefusal, kReviewError, [](const QString& paper) -> std::optional<QString> {
        if (!FanXiang_ShenHe(paper, QDateTime(now().date(), QTime(0, 0))))
            return std::nullopt;
        return QStringLiteral("已成功反向审核远程数据库中的当前试卷集。");
    });
}

void FrmXiaZaiSJ::onSetLevel()
{
    const int v = levelFromText(m_combo数字->currentText(), level());
    review(8, m_com设置信誉度, kSetRefusal, kSetError, [v](const QString& paper) -> std::optional<QString> {
        // Prefers the time in app().SqlNow and falls back to now() when that is not valid. Unlike
        // the audits, it keeps the time of day.
        const QDateTime when = app().SqlNow.isValid() ? app().SqlNow : now();
        if (!SheZhi_XinYuDu(paper, v, when))
            return std::nullopt;
        return kSetDone;
    });
}

void FrmXiaZaiSJ::onSetPrice()
{
    // A text that is no number is tested only inside the action, so a refusal for level or a
    // missing selection is reported first.
    const auto price = priceFromText(m_combo数字->currentText());
    review(9, m_com设置虚拟金, kSetRefusal, kSetError, [price](const QString& paper) -> std::optional<QString> {
        if (!price || !SheZhi_XuNiJin(paper, *price))
            return std::nullopt; // a price that is not a number fails as a refused one
        return kSetDone;
    });
}

// Does not use review(), because the confirmations have to come between the selection and the
// deletion.
void FrmXiaZaiSJ::onDelete()
{
    if (level() < 9) {
        msgBox(QStringLiteral("你无权删除此【试卷集】！"), QStringLiteral("取消删除操作"));
        m_cmdDelete->setEnabled(false);
        return;
    }
    const QString paper = selectedPaper();
    if (paper.isEmpty())
        return;
    // Taken from the row as shown; a blank or non-numeric cell gives 0 and leads to the single
    // question below.
    const int n = m_model->shownText(currentRow(), PaperGridModel::kTotalColumn).toInt();
    const QString careful = QStringLiteral("请谨慎操作");
    // For a paper with 25 questions the user must agree twice, and a No to the first question
    // skips the second through the ||. A paper without questions asks once.
    if (n < 1) {
        if (!msgYesNo(QStringLiteral("真的要删除远程数据库中的当前试卷吗？"), careful))
            return;
    } else if (!msgYesNo(QStringLiteral("确定要删除远程数据库中的当前试卷及其关联的%1道试题吗？").arg(n), careful)
               || !msgYesNo(QStringLiteral("再次确定要删除远程数据库中的当前试卷集吗？--删除之后将无法恢复数据！"),
                            QStringLiteral("再次确定"))) {
        return;
    }
    bool done = false;
    {
        WindowBusyPointer busy(this);
        done = DeleteRemoteShiJuan(paper);
    }
    if (!done) {
        msgBox(QStringLiteral("删除当前试卷集时出现错误，请将详细情况通知管理员！"));
        return;
    }
    msgBox(QStringLiteral("已成功删除远程数据库中的当前试卷集。"));
    // Once the query no longer lists the deleted ID, runQuery() selects the first row.
    onRefresh();
}

} // namespace vx
