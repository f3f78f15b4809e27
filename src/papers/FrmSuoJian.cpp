/*
 * Compacts the local database file from a small fixed-size window and reports the outcome. The
 * constructor takes the program folder and the database path from the application state and ties
 * each of the two buttons to run() with its own method. run() hands these to
 * compactLocalDatabase(), where an empty answer means success and any other text is the failure to
 * show. The cause that comes back with it decides whether advice to quit and restart is added. The
 * work is done in the window's own thread, so the window does not respond until it ends.
 */
#include "papers/FrmSuoJian.h"

#include "core/AppState.h"
#include "platform/notify/Notifier.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/FormKit.h"

#include <QLabel>
#include <QPushButton>

namespace vx {

namespace {

// Makes one wrapped text line at the left margin and returns it, so that the caller can style it
// further, as is done for the red one.
QLabel* line(QWidget* parent, const QString& name, const QString& text, int top, int height)
{
    QLabel* l = ui::make<QLabel>(parent, name).text(text).twips(360, top, 6975, height).font(ui::songTi(10.5));
    l->setWordWrap(true);
    return l;
}

QString adviceText()
{
    const QString twoBreaks = QStringLiteral("\r\n\r\n");
    return QStringLiteral("要优化Lumo题库数据库，需退出本程序，释放数据库的使用权。") + twoBreaks
        + QStringLiteral("再启动Lumo题库软件，直接进入[优化数据]模块，进行数据优化。") + twoBreaks
        + QStringLiteral("如多次出现错误，请运行独立的《优化数据库》专用程序。");
}

} // namespace

// CustomizeWindowHint drops the default title bar buttons, and only the title itself is asked for
// again.
FrmSuoJian::FrmSuoJian(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmSuoJian"));
    setWindowTitle(QStringLiteral(" 优 化 数 据 库 2"));
    setFont(ui::songTi(10.5));
    setFixedSize(ui::twipsRect(0, 0, 7695, 4455).size());

    // Fixed when the window loads, kept while it is open.
    m_programDir = app().ChengXuMuLu;
    m_dataFile = app().ShuJuKuWenJian;

    QLabel* top = ui::make<QLabel>(this, QStringLiteral("LabTop01"))
                      .text(QStringLiteral("优化Lumo题库的数据库文件"))
                      .twips(360, 240, 6975, 450)
                      .font(ui::songTi(15.75, true))
                      .fore(0x00800000);
    top->setAlignment(Qt::AlignCenter);
    line(this, QStringLiteral("Label00"),
         QStringLiteral("可用于压缩并优化数据库文件（Vexa100.mdb），删除冗余数据，缩减数据库容量，提高运行效率。"), 840, 600);
    line(this, QStringLiteral("Label01"), QStringLiteral("提示：当多次删除或添加试卷、试题后，可执行一次。"), 1500, 330);
    m_butYa01 = ui::make<QPushButton>(this, QStringLiteral("dcButYa01"))
                    .text(QStringLiteral("优 化 数 据 库 文 件 --- 方 法 一"))
                    .twips(960, 2040, 5775, 555);
    m_butYa02 = ui::make<QPushButton>(this, QStringLiteral("dcButYa02"))
                    .text(QStringLiteral("优 化 数 据 库 文 件 --- 方 法 二"))
                    .twips(960, 2760, 5775, 555);
    line(this, QStringLiteral("Label1"), QStringLiteral("如总出现运行错误，请运行《优化数据库》独立程序。"), 3540, 330)
        ->setStyleSheet(QStringLiteral("color: #C00000;"));
    // Without this, Enter could press one of the buttons and start a compaction by accident.
    m_butYa01->setAutoDefault(false);
    m_butYa02->setAutoDefault(false);

    connect(m_butYa01, &QPushButton::clicked, this, [this] { run(CompactMethod::CopyAndReplace); });
    connect(m_butYa02, &QPushButton::clicked, this, [this] { run(CompactMethod::InPlace); });
}

// Runs one compaction from start to report. The window stays open afterwards, so the other method
// can be tried after a failure.
void FrmSuoJian::run(CompactMethod method)
{
    QString message;
    db::LocalFileFault cause = db::LocalFileFault::None;
    {
        // Lives only in this block, so the busy pointer is gone before a message box waits for the
        // user.
        BusyPointer busy;
        message = compactLocalDatabase(m_programDir, m_dataFile, method, m_beforeReplace, &cause).trimmed();
    }
    if (message.isEmpty()) {
        msgBox(method == CompactMethod::CopyAndReplace ? QStringLiteral("方法一：Ok Ok Ok ！")
                                                       : QStringLiteral("方法二：Ok Ok Ok ！"),
               QStringLiteral("已完成压缩及优化！"));
        return;
    }
    // The cause in the program's own words, then the advice where it helps: quitting
    // releases a file in use, and is the way out of a failure with no named cause; it
    // does nothing for a read-only file or a full disk, which the cause already names.
    const bool adviceHelps = cause != db::LocalFileFault::ReadOnly && cause != db::LocalFileFault::DiskFull;
    msgBox(adviceHelps ? message + QStringLiteral("\r\n\r\n") + adviceText() : message,
           QStringLiteral("请注意：出错了！"));
}

} // namespace vx
