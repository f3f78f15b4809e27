/*
 * Turns the box's '\n' breaks into CR LF on reading, and CR LF or a lone CR into '\n' on filling.
 */
#include "papers/CrLfBox.h"

#include <QPlainTextEdit>

namespace vx {

QString crLfText(const QPlainTextEdit* box)
{
    QString text = box->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void setCrLfText(QPlainTextEdit* box, const QString& text)
{
    QString shown = text;
    // Pairs go first; otherwise one CR LF would become two breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box->setPlainText(shown);
}

} // namespace vx
