/*
 * Runs SQL from a window on the local file or the server: it reads one field into a buffer, writes
 * that buffer into a field of the chosen rows, or runs a typed statement. The connection box sets
 * m_cnn, which all three operations use. onWrite sends m_zolRtfA and not the visible text, so an
 * edit in the box counts only after onTakeOver has copied it. Both changing operations pass
 * mayChange first, while a read does not. The controls are built before they are measured, widened
 * and connected.
 */
#include "papers/FrmMekSQL.h"

#include "core/AppState.h"
#include "core/Rights.h"
#include "core/WritePassword.h"
#include "papers/ConsoleOps.h"
#include "papers/CrLfBox.h"
#include "platform/db/ConnectionMask.h"
#include "platform/notify/Notifier.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextFit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace vx {

namespace {

// These captions double as keys: onChooseConnection compares the box's text with kRemoteEntry and
// takes anything else as local.
const QString kLocalEntry = QStringLiteral("本地链接串");
const QString kRemoteEntry = QStringLiteral("远程链接串");
const QString kReadError = QStringLiteral("ZolRtfA  Error!  Error！");
// The server found no verified "Mek" of level 9 behind the login.
const QString kRefused = QStringLiteral("身份Err！");
// The reference column of sample statements and the condition boxes, as drawn (twips).
constexpr int kReferenceLines = 12;
constexpr int kReferenceWidth = 6240;
constexpr int kConditionWidth = 3960;

// Suggestions for the two table boxes, which are editable, so another name can be typed.
QStringList tableNames()
{
    return {QStringLiteral("试卷库"), QStringLiteral("总题库"), QStringLiteral("考题库"), QStringLiteral("考生表"),
            QStringLiteral("考类表"), QStringLiteral("用户表"), QStringLiteral("版本表"), QStringLiteral("历史表"),
            QStringLiteral("列位置"), QStringLiteral("列阶段"), QStringLiteral("列类别"), QStringLiteral("列性质"),
            QStringLiteral("列难度")};
}

QString rowsText(const QString& lead, int rows)
{
    return lead + QString::number(rows) + QStringLiteral(" 行数据！");
}

} // namespace

FrmMekSQL::FrmMekSQL(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmMekSQL"));
    setWindowTitle(QStringLiteral("Mek 专用数据库管理界面"));
    setFont(ui::songTi(10.5));
    setFixedSize(ui::twipsRect(0, 0, 13440, 9600).size());

    ui::make<QLabel>(this, QStringLiteral("LabelCnn")).text(QStringLiteral("链接串")).twips(240, 150, 840, 300);
    m_comboCnn = ui::make<QComboBox>(this, QStringLiteral("ComboCnn")).twips(1080, 90, 2160, 360);
    m_comboCnn->addItems({kLocalEntry, kRemoteEntry});
    m_textShowCnn = ui::make<QLineEdit>(this, QStringLiteral("TextShowCnn")).text(QStringLiteral("管理员专用界面")).twips(3360, 90, 9840, 360);
    m_textShowCnn->setReadOnly(true);

    buildReference();
    buildRows();
    // Must follow both builders: it finds the sample boxes by name and uses the members they set,
    // which are null before.
    widenToSamples();

    // activated is sent for a user's choice and not for setCurrentIndex, so the first connection
    // is set by the direct call of onChooseConnection below.
    connect(m_comboCnn, &QComboBox::activated, this, &FrmMekSQL::onChooseConnection);
    connect(m_commandRead, &QPushButton::clicked, this, &FrmMekSQL::onRead);
    connect(m_commandRead2, &QPushButton::clicked, this, &FrmMekSQL::onTakeOver);
    connect(m_commandWrite, &QPushButton::clicked, this, &FrmMekSQL::onWrite);
    connect(m_commandMek, &QPushButton::clicked, this, &FrmMekSQL::onStatement);
    // Any edit of the statement replaces the last conclusion, so an old result does not stand
    // beside a new command. Connected after the sample text is set, which leaves the opening
    // conclusion in place.
    connect(m_textMek, &QPlainTextEdit::textChanged, this,
            [this] { m_textJieLun->setPlainText(QStringLiteral("正输入命令，等待执行......")); });

    // Load: the local string shown at once, 总题库 in both table boxes, an empty buffer.
    m_comboCnn->setCurrentIndex(0);
    onChooseConnection();
    m_comboBiao->setCurrentText(QStringLiteral("总题库"));
    m_comboBiao2->setCurrentText(QStringLiteral("总题库"));
    // Until a read or a take-over the buffer is empty, and a write then stores an empty text.
    m_zolRtfA.clear();
    // Sets the buttons once, for the rights at opening; mayChange asks for the rights again at
    // each press.
    const bool mayWrite = mayWriteInDbConsole(app().MyUserInfo);
    m_commandMek->setEnabled(mayWrite);
    m_commandWrite->setEnabled(mayWrite);
}

void FrmMekSQL::buildReference()
{
    // kReferenceLines also drives the name lookup in widenToSamples, so it must match the list:
    // too many texts do not compile, too few leave empty boxes at the end.
    const QString lines[kReferenceLines] = {
        QStringLiteral("更新：update table1 set field1=value1,field2=value2 where (范围)"),
        QStringLiteral("删除：delete from table1 where (范围)"),
        QStringLiteral("插入：insert into table1(field1,field2) values(value1,value2)"),
        QStringLiteral("总数：select count as totalcount from table1"),
        QStringLiteral("求和：select sum(field1) as sumvalue from table1"),
        QStringLiteral("平均：select avg(field1) as avgvalue from table1"),
        QStringLiteral("选择：select * from table1 where (范围)"),
        QStringLiteral("查找：select * from table1 where field1 like ’%value1%’ ---like语法很精妙"),
        QStringLiteral("排序：select * from table1 order by field1,field2 [desc]"),
        QStringLiteral("随机：select top 200 * form BM order by newid()"),
        QStringLiteral("update Biao set ZD1=replace(ZD1,'123','abc') where (ZD2='678')"),
        QStringLiteral("update Biao set RQ='2011-12-20' where (RQ2>'2012-1-16')"),
    };
    int i = 0;
    for (const QString& text : lines) {
        // The names run from Text1 to Text12, as widenToSamples expects. The last box starts at
        // 570 + 11 * 315 = 4035 and ends at 4335, clear of the read row at 4500.
        ui::make<QLineEdit>(this, QStringLiteral("Text%1").arg(i + 1)).text(text).twips(240, 570 + i * 315, kReferenceWidth, 300).font(ui::songTi(9));
        ++i;
    }

    m_textMek = ui::make<QPlainTextEdit>(this, QStringLiteral("TextMek")).twips(6600, 570, 6600, 1980);
    // The closing line break does no harm: onStatement trims the text before running it.
    setCrLfText(m_textMek, QStringLiteral("Update 总题库 Set 得分数=1 Where ( 性质 = '1' and 试卷号 = '999999')\r\n"));
    ui::make<QLabel>(this, QStringLiteral("LabelMm")).text(QStringLiteral("Ｍz3s3")).twips(6600, 2670, 900, 300);
    m_textMm = ui::make<QLineEdit>(this, QStringLiteral("TextMm")).text(QStringLiteral("Text")).twips(7560, 2610, 2400, 360);
    // Echoed as a password. The box is read afresh by onChooseConnection and mayChange, and no
    // copy of its text is kept.
    m_textMm->setEchoMode(QLineEdit::Password);
    m_commandMek = ui::make<QPushButton>(this, QStringLiteral("CommandMek")).text(QStringLiteral("执 行 SQL 命 令")).twips(10080, 2580, 3120, 420);
    m_textJieLun = ui::make<QPlainTextEdit>(this, QStringLiteral("TextJieLun")).twips(6600, 3120, 6600, 1200);
    m_textJieLun->setPlainText(QStringLiteral("结论：此处显示运行结论"));
    m_textJieLun->setReadOnly(true);
}

void FrmMekSQL::buildRows()
{
    // Describes one line of controls. The first four are references to the window's pointer
    // members, so creating a control through the row also sets the member that the handlers use,
    // even though the rows are const.
    struct Row {
        QComboBox*& table;
        QLineEdit*& field;
        QLineEdit*& condition;
        QPushButton*& command;
        QString suffix, note, noteName, condition0, commandName, caption;
        int top;
    };
    // The read row has an empty suffix and the write row "2", which gives names such as ComboBiao
    // and ComboBiao2. The values must stand in the order of the struct's fields.
    const Row rows[] = {
        {m_comboBiao, m_textZiDuan, m_textTiaoJian, m_commandRead, QString(), QStringLiteral("一般仅针对单个记录"),
         QStringLiteral("Label1"), QStringLiteral("Where ( 发表号 = '12345' )"), QStringLiteral("CommandRead"),
         QStringLiteral("读取ZolRtfA"), 4500},
        {m_comboBiao2, m_textZiDuan2, m_textTiaoJian2, m_commandWrite, QStringLiteral("2"), QStringLiteral("一般多对应 N 个记录"),
         QStringLiteral("Label2"), QStringLiteral("Where ( 性质 = '5' and 试卷号 = '999999')"), QStringLiteral("CommandWrite"),
         QStringLiteral("写入ZolRtfA"), 8940},
    };
    for (const Row& r : rows) {
        ui::make<QLabel>(this, QStringLiteral("LabelBiao") + r.suffix).text(QStringLiteral("表名集")).twips(240, r.top + 60, 720, 300);
        r.table = ui::make<QComboBox>(this, QStringLiteral("ComboBiao") + r.suffix).twips(960, r.top, 1560, 360);
        r.table->setEditable(true);
        r.table->addItems(tableNames());
        ui::make<QLabel>(this, QStringLiteral("LabelZiDuan") + r.suffix).text(QStringLiteral("字段名")).twips(2640, r.top + 60, 720, 300);
        r.field = ui::make<QLineEdit>(this, QStringLiteral("TextZiDuan") + r.suffix).text(QStringLiteral("问题")).twips(3360, r.top, 1320, 360);
        ui::make<QLabel>(this, r.noteName).text(r.note).twips(4800, r.top + 60, 1920, 300).font(ui::songTi(9));
        ui::make<QLabel>(this, QStringLiteral("LabelTiaoJian") + r.suffix).text(QStringLiteral("条件串")).twips(6720, r.top + 60, 720, 300);
        r.condition = ui::make<QLineEdit>(this, QStringLiteral("TextTiaoJian") + r.suffix).text(r.condition0).twips(7440, r.top, kConditionWidth, 360);
        // The button is 60 twips taller than the boxes, so it starts 30 higher to be centred on
        // them: 4470 to 4890 beside 4500 to 4860.
        r.command = ui::make<QPushButton>(this, r.commandName).text(r.caption).twips(11520, r.top - 30, 1680, 420);
    }
    m_textStrA = ui::make<QPlainTextEdit>(this, QStringLiteral("TextStrA"))
                     .tip(QStringLiteral("ZolRtfA串的内容，可手工修改此内容"))
                     .twips(240, 5040, 11160, 3720);
    m_textStrA->setPlainText(QStringLiteral("ZolRtfA串的内容"));
    m_commandRead2 = ui::make<QPushButton>(this, QStringLiteral("CommandRead2")).text(QStringLiteral("Read手输文本")).twips(11520, 5040, 1680, 420);
    // Otherwise Enter in one of the line edits could press an auto-default button, perhaps one
    // that changes data.
    for (QPushButton* b : {m_commandMek, m_commandRead, m_commandRead2, m_commandWrite})
        b->setAutoDefault(false);
}

// The sample boxes are meant to be read whole, and the fonts here can be wider than the ones
// the layout was drawn for: the left column and the condition boxes widen to their longest
// sample, the controls right of them move over, and the window grows by as much.
void FrmMekSQL::widenToSamples()
{
    QList<QLineEdit*> column;
    for (int i = 1; i <= kReferenceLines; ++i)
        column.append(findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i)));
    // One growth serves the whole window, the largest excess found: a sample needing 6600 of 6240
    // and a condition needing 4100 of 3960 give 360, not 140 or the sum.
    int grow = 0;
    for (QLineEdit* box : column)
        grow = std::max(grow, ui::lineEditWidthTwips(box, box->text(), kReferenceWidth) - kReferenceWidth);
    for (QLineEdit* box : {m_textTiaoJian, m_textTiaoJian2})
        grow = std::max(grow, ui::lineEditWidthTwips(box, box->text(), kConditionWidth) - kConditionWidth);
    // Converted once, so that the widened and the moved controls shift by the same number of
    // pixels and the gaps stay. A growth that rounds to nothing changes nothing.
    const int pixels = ui::twipsToPixels(grow);
    if (pixels <= 0)
        return;
    // From here the list means the boxes to widen, no longer just the samples: the connection line
    // spans the window, and the condition boxes were measured above.
    column << m_textShowCnn << m_textTiaoJian << m_textTiaoJian2;
    for (QWidget* w : column)
        w->resize(w->width() + pixels, w->height());
    // Handled apart because it is a plain text edit and the list holds line edits.
    m_textStrA->resize(m_textStrA->width() + pixels, m_textStrA->height());
    // These stand right of the widened boxes; they move over and keep their own width.
    for (QWidget* w : std::initializer_list<QWidget*>{m_textMek, findChild<QLabel*>(QStringLiteral("LabelMm")), m_textMm,
                                                      m_commandMek, m_textJieLun, m_commandRead, m_commandRead2,
                                                      m_commandWrite})
        w->move(w->x() + pixels, w->y());
    // The constructor fixed the size, so it has to be fixed anew for the window to grow.
    setFixedSize(width() + pixels, height());
}

void FrmMekSQL::onChooseConnection()
{
    const bool remote = m_comboCnn->currentText() == kRemoteEntry;
    m_cnn = remote ? app().CnnSql : app().CnnLocal;
    // The longer view only for Mek with the write password typed at this moment.
    const bool wide = app().MyUserInfo.用户号 == QLatin1String("Mek") && isWritePassword(m_textMm->text());
    // Masked before it is cut, so the masking sees the entire string and not half an entry. m_cnn
    // keeps the unmasked string, which the operations need.
    m_textShowCnn->setText(db::maskConnectionPasswords(m_cnn).left(wide ? 200 : 40));
}

void FrmMekSQL::onRead()
{
    ConsoleRead r;
    {
        // The inner scope ends the busy pointer before the result is shown.
        BusyPointer busy;
        r = consoleReadField(m_cnn, m_comboBiao->currentText(), m_textZiDuan->text(), m_textTiaoJian->text());
    }
    // Emptied when the read gives no value, so that a later write cannot send what an earlier read
    // left. The error text goes to the box only and stays out of the buffer unless onTakeOver is
    // pressed.
    m_zolRtfA = r.value.value_or(QString());
    if (r.value) {
        setCrLfText(m_textStrA, *r.value);
        return;
    }
    // Why the read failed, under the error line: what the engine or the server said.
    const QString why = r.outcome == ConsoleResult::Outcome::Refused ? kRefused : r.error;
    // A Null or binary field ends here too: its outcome is Done with no value and no error text,
    // so the error line stands alone.
    setCrLfText(m_textStrA, why.isEmpty() ? kReadError : kReadError + QStringLiteral("\r\n") + why);
}

void FrmMekSQL::onTakeOver()
{
    // The edited text comes with CR LF breaks, whereas onRead keeps the field's own. Taking over a
    // text that was stored with bare '\n' therefore changes its breaks.
    m_zolRtfA = crLfText(m_textStrA);
    msgBox(QStringLiteral("仅在手工修改左侧文本后，使用此修改ZolRtfA的数据。"));
}

// The gate before both changing operations: rights, then the password typed at this moment, then
// the question. The first two leave their reason in the conclusion box; a No leaves the box as it
// was.
bool FrmMekSQL::mayChange()
{
    if (!mayWriteInDbConsole(app().MyUserInfo)) {
        m_textJieLun->setPlainText(kRefused);
        return false;
    }
    if (!isWritePassword(m_textMm->text())) {
        m_textJieLun->setPlainText(QStringLiteral("权力不足！"));
        return false;
    }
    return msgYesNo(QStringLiteral("确定要执行此语句吗？"), QStringLiteral("确认操作"));
}

namespace {

QString outcomeText(const ConsoleResult& r, const QString& lead)
{
    switch (r.outcome) {
    case ConsoleResult::Outcome::Done:
        return rowsText(lead, r.rows);
    case ConsoleResult::Outcome::Refused:
        return kRefused;
    case ConsoleResult::Outcome::Failed:
        // Leaves the switch for the return below, which also covers a value outside the three
        // cases, so the function returns on every path.
        break;
    }
    return r.error;
}

} // namespace

void FrmMekSQL::onWrite()
{
    if (!mayChange())
        return;
    // Created after mayChange, so the question is asked with the normal pointer.
    BusyPointer busy;
    m_textJieLun->setPlainText(QString());
    // Takes table, field and condition from the second row of boxes and the value from the buffer.
    // The first row serves reading alone.
    const ConsoleResult r = consoleWriteField(m_cnn, m_comboBiao2->currentText(), m_textZiDuan2->text(),
                                              m_textTiaoJian2->text(), m_zolRtfA);
    m_textJieLun->setPlainText(outcomeText(r, QStringLiteral("顺利完成写入替换命令。影响了 ")));
}

void FrmMekSQL::onStatement()
{
    if (!mayChange())
        return;
    BusyPointer busy;
    m_textJieLun->setPlainText(QString());
    // Trimming removes outer blanks and breaks, such as the sample's closing one; breaks inside
    // the statement reach the engine as CR LF.
    const ConsoleResult r = consoleRunStatement(m_cnn, crLfText(m_textMek).trimmed());
    m_textJieLun->setPlainText(outcomeText(r, QStringLiteral("顺利完成该操作命令。影响了 ")));
}

} // namespace vx
