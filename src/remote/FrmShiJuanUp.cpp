/*
 * Shows the local papers in a read-only grid, with the user's quota above it and a hidden upload
 * report lying over it. The constructor builds the widgets before load() fills them. The grid
 * reads through its own connection, m_gridConn, and the model holds a query on it, so openGrid(),
 * closeEvent() and the destructor let go of the model's rows first and the connection second. The
 * upload takes its paper from the current row through cell(), by column number.
 */
#include "remote/FrmShiJuanUp.h"

#include "core/AppState.h"
#include "core/MekYcUser.h"
#include "core/StatementRunners.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbLog.h"
#include "platform/net/NetState.h"
#include "platform/notify/Notifier.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/ShortScreen.h"
#include "platform/ui/ShortScreenPlacement.h"
#include "remote/WindowBusyPointer.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QTableView>

namespace vx {
namespace {

// Twips, like the other design sizes here. The grid gets what the top area and the button bar
// leave: 10695 - 900 - 780 = 9015, or 8565 once kShortTrim is taken off.
constexpr int kClientWidth = 15240;
constexpr int kClientHeight = 10695;
constexpr int kGridTop = 900;
constexpr int kBarHeight = 780;
// On a very short screen the grid is kShortTrim twips shorter, so that the window fits
// whole below the screen's top edge, title bar included.
constexpr int kShortTrim = 450;

// The grid's captions, in the order of its query's columns.
const char* const kCaptions[] = {"排序",     "编号",     "本机的试卷名称", "用户",     "位置",     "阶段",
                                 "类别",     "注",       "知识题数",       "判断题数", "单选题数", "多选题数",
                                 "填空题数", "解答题数", "总计题数",       "未审题数", "信誉"};

// The read-only rows of the grid, the order number, the counts and the level shown
// with the number format "0".
class PaperGridModel : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;

    // Changes only the display text of the number columns. A null stays null, so a count without a
    // value shows as a blank cell and not as 0.
    QVariant data(const QModelIndex& index, int role) const override
    {
        const QVariant v = QSqlQueryModel::data(index, role);
        if (role != Qt::DisplayRole || !wholeNumber(index.column()) || v.isNull())
            return v;
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? QVariant(QString::number(qRound64(d))) : v;
    }

private:
    // Column 0 is the order number, 8 to 15 are question counts and 16 is the level. The ID in
    // column 1 must stay out, since a trip through double could change it.
    static bool wholeNumber(int column) { return column == 0 || column >= 8; }
};

// Points and coins as plain numbers: 12, 7.5.
QString plainNumber(double v) { return QString::number(v, 'g', 15); }

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height)
{
    return ui::make<QLabel>(parent, QString::fromUtf8(name)).text(text).twips(left, top, width, height);
}

} // namespace

FrmShiJuanUp::FrmShiJuanUp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmShiJuanUp"));
    setWindowTitle(QStringLiteral("上传本机试卷   ---  服务器内有本人同名试卷时，先删除旧试卷再上传新试卷。"));
    setFont(ui::songTi(10.5));
    const QScreen* where = screen();
    const int trim = where && ui::isVeryShortScreen(where->geometry().height()) ? kShortTrim : 0;
    setFixedSize(ui::twipsRect(0, 0, kClientWidth, kClientHeight - trim).size());
    ui::placeOnShortScreen(this);
    buildControls();
    buildReport();
    load();
}

// m_model is a child of the window, and Qt deletes children only after the class's own members,
// m_gridConn among them, are gone. The explicit delete turns that order round and also takes the
// model off the child list.
FrmShiJuanUp::~FrmShiJuanUp()
{
    // The model's rows go before the connection they were read on.
    delete m_model;
    m_model = nullptr;
}

void FrmShiJuanUp::buildControls()
{
    QLabel* title = label(this, "LabBiaoTi", QStringLiteral("上传本机试卷至服务器"), 0, 60, kClientWidth, 420);
    title->setFont(ui::songTi(15.75, true));
    title->setAlignment(Qt::AlignCenter);
    ui::setForeColour(title, 0x00800000);

    label(this, "Label01", QStringLiteral("你在服务器中已有"), 240, 540, 1740, 300);
    m_labelS1 = label(this, "LabelS1", QStringLiteral("000"), 1980, 540, 720, 300);
    label(this, "Label02", QStringLiteral("套试卷，还可上传"), 2700, 540, 1740, 300);
    // onUpload() reads the remaining quota back from this label, so its text must stay a plain
    // number.
    m_labelS2 = label(this, "LabelS2", QStringLiteral("000"), 4440, 540, 720, 300);
    label(this, "Label03", QStringLiteral("套试卷"), 5160, 540, 780, 300);
    for (QLabel* count : {m_labelS1, m_labelS2}) {
        count->setAlignment(Qt::AlignCenter);
        ui::setForeColour(count, 0x000000FF);
    }
    m_labelS3 = ui::make<QLabel>(this, QStringLiteral("LabelS3"))
                    .text(QStringLiteral("此处显示用户信息 。。。。。。"))
                    .tip(QStringLiteral("单机最大试卷数，不包括自己的试卷"))
                    .twips(6240, 540, 8760, 300);

    // The height is provisional: resizeEvent() sets it from the window's height. Selection is one
    // whole row, because an upload works on a single paper.
    m_grid = ui::make<QTableView>(this, QStringLiteral("grdDataGrid")).twips(0, kGridTop, kClientWidth, 8000);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(ui::twipsToPixels(300));
    m_model = new PaperGridModel(this);
    m_model->setObjectName(QStringLiteral("datPrimaryRS"));
    m_grid->setModel(m_model);

    m_picButtons = ui::make<QWidget>(this, QStringLiteral("picButtons"))
                       .twips(0, kClientHeight - kBarHeight, kClientWidth, kBarHeight);
    label(m_picButtons, "LabelTiShi", QStringLiteral("注意：无版权争议时，才可上传（投稿）到服务器。"), 240, 240, 5400, 300);
    m_upload = ui::make<QPushButton>(m_picButtons, QStringLiteral("Com上传数据"))
                   .text(QStringLiteral("上 传 选 中 试 卷 内 的 试 题"))
                   .twips(5880, 120, 5400, 540)
                   .font(ui::songTi(10.5, true));
    m_close = ui::make<QPushButton>(m_picButtons, QStringLiteral("cmdClose")).text(QStringLiteral("关闭(&C)")).twips(11640, 120, 1680, 540);
    m_refresh = ui::make<QPushButton>(m_picButtons, QStringLiteral("cmdRefresh"))
                    .text(QStringLiteral("刷新(&R)"))
                    .twips(13440, 120, 1560, 540)
                    .hidden();

    connect(m_upload, &QPushButton::clicked, this, &FrmShiJuanUp::onUpload);
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_refresh, &QPushButton::clicked, this, &FrmShiJuanUp::onRefresh);
}

void FrmShiJuanUp::buildReport()
{
    auto* frame = ui::make<QFrame>(this, QStringLiteral("FrameXinXi")).twips(3600, 2160, 8040, 5160).back(0x00F5EBE1).get();
    frame->setFrameShape(QFrame::Box);
    m_frameXinXi = frame;
    QLabel* heading = label(frame, "LabXinXi", QStringLiteral("显示试卷的上传信息"), 240, 180, 7560, 420);
    heading->setFont(ui::songTi(12, true));
    heading->setAlignment(Qt::AlignCenter);
    for (int k = 0; k < 8; ++k) {
        const QByteArray name = "LabXinXi" + QByteArray::number(k + 1);
        m_labXinXi[k] = label(frame, name.constData(), QString(), kProgressLeft, 720 + 420 * k, 7560, 300);
    }
    m_labelCom = ui::make<ClickLabel>(frame, QStringLiteral("LabelCom"))
                     .text(QStringLiteral("隐 藏 该 消 息 框"))
                     .twips(240, 4560, 7560, 360)
                     .fore(0x00C00000)
                     .cursor(Qt::PointingHandCursor);
    m_labelCom->setAlignment(Qt::AlignCenter);
    // The progress line is narrower than the others to have room to travel: moved 3800 twips from
    // 240 it starts at 4040 and ends at 7840, inside the frame's 8040.
    moveProgress(kProgressLeft);
    frame->hide();
    connect(m_labelCom, &ClickLabel::clicked, frame, &QWidget::hide);
}

// Offline, the upload button is off and the quota labels keep their placeholders, but the grid is
// still filled, as its papers come from the local database.
void FrmShiJuanUp::load()
{
    WindowBusyPointer busy(this);
    if (IsNetConnected()) {
        m_upload->setEnabled(true);
        DuQuYcUser(app().MyUserInfo.用户号);
        ShowYongHuXinXi();
    } else {
        m_upload->setEnabled(false);
        msgBox(QStringLiteral(" 网络出现问题，退出后，请检查网络连接情况！"));
    }
    openGrid();
}

bool FrmShiJuanUp::openGrid()
{
    // The old rows and their query go first, since replacing m_gridConn below destroys the
    // connection they were read on.
    m_model->clear();
    // Left joins keep a paper whose place, stage or category code has no entry in the lookup
    // lists. onUpload() picks columns 1, 2, 3 and 14 (ID, name, owner, total) by position, so a
    // column put in between would shift those as well as kCaptions and wholeNumber().
    QString sql = QStringLiteral(
        "Select s.排序, s.编号, s.名称, s.用户号, w.名称 As 位置, j.名称 As 阶段, l.名称 As 类别, s.难度, "
        "s.知识题数, s.判断题数, s.单选题数, s.多选题数, s.填空题数, s.解答题数, s.总题数, s.未审题数, s.信誉度 "
        "From 试卷库 s Left Join 列类别 l On l.编号 = s.类别 Left Join 列阶段 j On j.编号 = s.阶段 "
        "Left Join 列位置 w On w.编号 = s.位置");
    QVariantList values;
    const UserInfo& me = app().MyUserInfo;
    if (me.信誉度 < 8) {
        sql += QStringLiteral(" Where ( s.用户号 = ? )");
        values << me.用户号;
    }
    sql += QStringLiteral(" Order By s.排序");

    m_gridConn = std::make_unique<db::DbConnection>(app().CnnLocal);
    if (!m_gridConn->open())
        return false;
    QSqlQuery q = m_gridConn->query();
    q.setForwardOnly(false); // the grid moves back and forth in its rows
    // A failed prepare skips exec through the && below, and the log then gets the error of the
    // prepare.
    bool ok = q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    ok = ok && q.exec();
    if (!ok) {
        db::logStatementError(sql, q.lastError());
        return false;
    }
    m_model->setQuery(std::move(q));
    while (m_model->canFetchMore())
        m_model->fetchMore(); // a snapshot: the upload writes the file while the grid shows it
    if (m_model->lastError().isValid())
        return false;
    for (int c = 0; c < m_model->columnCount() && c < int(std::size(kCaptions)); ++c)
        m_model->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(kCaptions[c]));
    // Makes the first paper current, so cell() has a row without a click.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 1));
    return true;
}

void FrmShiJuanUp::onRefresh()
{
    m_frameXinXi->hide();
    // When the connection or the statement fails, the model has not been given a query and its
    // error is empty after clear(); the text then comes from the connection.
    if (!openGrid())
        msgBox(m_model->lastError().isValid() ? m_model->lastError().text() : m_gridConn->lastError());
}

void FrmShiJuanUp::ShowYongHuXinXi()
{
    const AppState& s = app();
    const int count = CountRecords(s.CnnSql, QStringLiteral("试卷库"), QStringLiteral("用户号 = ?"), {s.MyUserInfo.用户号});
    m_labelS1->setText(QString::number(count));
    // Level 5 with 12 papers on the server leaves 5 * 10 - 12 = 38. The number can fall below
    // zero; onUpload() refuses zero and less for levels under 8.
    m_labelS2->setText(QString::number(int(s.MyUserInfo.信誉度) * 10 - count));
    m_labelS3->setText(QStringLiteral("用户 ") + s.MyUserInfo.用户号 + QStringLiteral(" 信誉度为：")
                       + QString::number(s.MyUserInfo.信誉度) + QStringLiteral(" 级；现有 ") + plainNumber(s.YcUserInfo.虚拟金)
                       + QStringLiteral(" 金币；积分数 ") + plainNumber(s.YcUserInfo.积分数));
}

// Calls the base class's data() by name to get past PaperGridModel's rounding, so the checks see
// the stored value. With no current row the result is an empty string; the total then counts as 0
// and fails onUpload()'s minimum of 30.
QString FrmShiJuanUp::cell(int column) const
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return QString();
    return m_model->QSqlQueryModel::data(m_model->index(current.row(), column), Qt::DisplayRole).toString();
}

void FrmShiJuanUp::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_placed)
        return;
    // Set on the first show, so that a later one leaves the window where the user put it.
    m_placed = true;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Centred; on a short screen each activation then moves it to the top edge.
    const QRect avail = screen->availableGeometry();
    move(avail.center().x() - width() / 2, avail.center().y() - height() / 2);
}

// Qt delivers a hidden window's resize event when it is shown, by which time the constructor has
// made the grid and the bar.
void FrmShiJuanUp::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    const int gridHeight = ui::pixelsToTwips(height()) - kGridTop - kBarHeight;
    if (gridHeight > 0)
        m_grid->setGeometry(ui::twipsRect(0, kGridTop, kClientWidth, gridHeight));
    // buildControls() placed the bar for the untrimmed height; on a very short screen this brings
    // it up to the real bottom edge.
    m_picButtons->move(0, height() - m_picButtons->height());
}

// Rows first, then the connection, as in the destructor. A later openGrid() makes a new
// connection.
void FrmShiJuanUp::closeEvent(QCloseEvent* e)
{
    m_model->clear();
    m_gridConn.reset();
    unsetCursor();
    QDialog::closeEvent(e);
}

} // namespace vx
