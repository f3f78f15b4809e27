#include "app/SmokeReport.h"

#include "display/WrapButton.h"
#include "platform/ui/TextFit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace vx {
namespace {

QJsonArray rectJson(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// Where the suite clicks the widget: its centre on the screen.
QJsonArray centreJson(const QWidget* w)
{
    const QPoint centre = w->mapToGlobal(w->rect().center());
    return {centre.x(), centre.y()};
}

// The controls a user types into or picks from, which the suite clicks to fill them.
bool isInput(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w)
           || qobject_cast<const QAbstractItemView*>(w);
}

// Whether the label shows its whole text in the space it has: the height of wrapped
// text, else the width of a line (its height includes the font's leading, which a
// label may do without). A left-aligned line of plain text wider than its frameless
// label still fits when what is cut is the blank at its end, past its last ink (a
// trailing full-width colon is mostly blank).
bool textFits(const QLabel* label)
{
    if (label->wordWrap())
        return label->heightForWidth(label->width()) <= label->height();
    if (label->sizeHint().width() <= label->width())
        return true;
    const QString text = label->text();
    const bool plainLine = label->textFormat() == Qt::PlainText
                           || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(text));
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    if (!plainLine || text.contains(QLatin1Char('\n')) || label->frameWidth() > 0 || label->indent() > 0
        || label->margin() > 0 || !(align & Qt::AlignLeft))
        return false;
    // The ink box in whole pixels, rounded outward.
    const QRect ink = QFontMetrics(label->font()).boundingRect(text);
    return ink.left() >= 0 && ink.right() < label->width();
}

// Whether the line box shows its whole text: the text's advance within the box less its
// frame, its text margins and the two pixels a side QLineEdit keeps blank.
bool textFits(const QLineEdit* box)
{
    const int frame = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
    const QMargins margins = box->textMargins();
    const int room = box->width() - 2 * frame - margins.left() - margins.right() - 2 * 2;
    return box->fontMetrics().horizontalAdvance(box->displayText()) <= room;
}

// Whether the rich box shows its whole text: the laid-out text is no taller than the
// box's viewport, or the box offers a scroll bar to reach the rest.
bool textFits(const QTextEdit* box)
{
    const qreal height = box->document()->size().height();
    return height <= box->viewport()->height() + 1 || box->verticalScrollBar()->isVisible();
}

QJsonObject describeInput(QWidget* input)
{
    QJsonObject o{{QStringLiteral("name"), input->objectName()},
                  {QStringLiteral("class"), QString::fromLatin1(input->metaObject()->className())},
                  {QStringLiteral("enabled"), input->isEnabled()},
                  {QStringLiteral("centre"), centreJson(input)}};
    if (const auto* box = qobject_cast<const QLineEdit*>(input)) {
        o.insert(QStringLiteral("text"), box->displayText());
        o.insert(QStringLiteral("fits"), textFits(box));
    } else if (const auto* rich = qobject_cast<const QTextEdit*>(input)) {
        o.insert(QStringLiteral("text"), rich->toPlainText().left(60));
        o.insert(QStringLiteral("fits"), textFits(rich));
    }
    return o;
}

QJsonObject describe(QWidget* window)
{
    QJsonArray labels;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty())
            continue;
        const QSize hint = label->sizeHint();
        labels.append(QJsonObject{{QStringLiteral("name"), label->objectName()},
                                  {QStringLiteral("text"), label->text()},
                                  {QStringLiteral("rect"), rectJson(QRect(label->mapTo(window, QPoint(0, 0)), label->size()))},
                                  {QStringLiteral("centre"), centreJson(label)},
                                  {QStringLiteral("hint"), QJsonArray{hint.width(), hint.height()}},
                                  {QStringLiteral("wordWrap"), label->wordWrap()},
                                  {QStringLiteral("fits"), textFits(label)}});
    }
    QJsonArray buttons;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window))
            continue;
        QJsonObject b{{QStringLiteral("name"), button->objectName()},
                      {QStringLiteral("text"), button->text()},
                      {QStringLiteral("enabled"), button->isEnabled()},
                      {QStringLiteral("centre"), centreJson(button)}};
        // Push buttons with a caption of their own: whole on one line, or wrapped whole.
        if (const auto* wrap = dynamic_cast<const WrapButton*>(button))
            b.insert(QStringLiteral("fits"), wrap->captionFits());
        else if (qobject_cast<const QPushButton*>(button) && !button->text().isEmpty())
            b.insert(QStringLiteral("fits"), ui::buttonCaptionFits(button));
        buttons.append(b);
    }
    QJsonArray inputs;
    for (QWidget* input : window->findChildren<QWidget*>()) {
        if (!isInput(input) || !input->isVisibleTo(window) || input->objectName().isEmpty())
            continue;
        inputs.append(describeInput(input));
    }
    const QRect screen = window->screen() ? window->screen()->geometry() : QRect();
    // The window a dialog or message box belongs to (none for a window of its own).
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return {{QStringLiteral("class"), QString::fromLatin1(window->metaObject()->className())},
            {QStringLiteral("name"), window->objectName()},
            {QStringLiteral("title"), window->windowTitle()},
            {QStringLiteral("winId"), QString::number(window->winId())},
            {QStringLiteral("owner"), owner ? QString::number(owner->winId()) : QString()},
            {QStringLiteral("frame"), rectJson(window->frameGeometry())},
            {QStringLiteral("geometry"), rectJson(window->geometry())},
            {QStringLiteral("screen"), rectJson(screen)},
            {QStringLiteral("labels"), labels},
            {QStringLiteral("buttons"), buttons},
            {QStringLiteral("inputs"), inputs}};
}

class SmokeReporter : public QObject {
public:
    explicit SmokeReporter(const QString& path)
        : QObject(qApp)
        , m_path(path)
    {
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyRelease || e->type() == QEvent::MouseButtonRelease) {
            // Keys and clicks change what a window shows (the next question, a frame
            // shown): describe it again.
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() && w->window()->isVisible()) {
                watchWindow(w->window());
                scheduleReport(w->window());
            }
        } else if (e->type() == QEvent::Show || e->type() == QEvent::Hide) {
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow())
                m_reported.remove(w);
        } else if (e->type() == QEvent::Paint) {
            // The first paint of anything in a window: a window whose client area is all
            // covered by an opaque child gets no paint event of its own.
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && (w = w->window()) && !m_reported.contains(w)) {
                watchWindow(w);
                m_reported.insert(w);
                scheduleReport(w);
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    // After the paint has reached the window system and the window manager has framed
    // the window; one report for what one key or click changed (the event reaches
    // every widget on its way up).
    // A window's address is forgotten with the window: a dialog made on the stack often
    // takes the address of the one just closed (the test settings, then the test).
    void scheduleReport(QWidget* w)
    {
        if (m_pending.contains(w))
            return;
        m_pending.insert(w);
        QPointer<QWidget> window(w);
        QTimer::singleShot(300, this, [this, window] {
            if (!window)
                return;
            m_pending.remove(window);
            if (window->isVisible())
                write(describe(window));
        });
    }

    void watchWindow(QWidget* w)
    {
        if (m_watched.contains(w))
            return;
        m_watched.insert(w);
        connect(w, &QObject::destroyed, this, [this, w] {
            m_watched.remove(w);
            m_reported.remove(w);
            m_pending.remove(w);
        });
    }

    void write(const QJsonObject& record)
    {
        QFile f(m_path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Append))
            f.write(QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n');
    }

    QString m_path;
    QSet<QWidget*> m_reported;
    QSet<QWidget*> m_pending;
    QSet<QWidget*> m_watched;
};

} // namespace

void installSmokeReportIfAsked()
{
    const QString path = qEnvironmentVariable("VX_SMOKE_REPORT");
    if (path.isEmpty())
        return;
    qApp->installEventFilter(new SmokeReporter(path));
}

} // namespace vx
