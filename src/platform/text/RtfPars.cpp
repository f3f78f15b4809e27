#include "platform/text/RtfPars.h"

#include "platform/text/Blanks.h"
#include "platform/text/TextReplace.h"

namespace vx {

QString CollapseRtfPars(const QString& rtf)
{
    QString s = trimBlanks(rtf);
    if (s.size() <= 3)
        return {};
    // Each pass removes one blank before a line end and halves a run of empty
    // paragraphs; the fixed pass counts are the behaviour stored texts were made with.
    for (int pass = 0; pass < 2; ++pass)
        s = replaceOnePass(s, u" \r\n", u"\r\n");
    for (int pass = 0; pass < 3; ++pass)
        s = replaceOnePass(s, u"\\par\r\n\\par", u"\\par");
    return trimBlanks(s);
}

QString TrimRtfLastPar(const QString& rtf)
{
    QString s = trimBlanks(rtf);
    if (s.size() <= 3)
        return {};
    s = replaceOnePass(s, u" \r\n", u"\r\n");
    s = replaceOnePass(s, u"\\par\r\n}", u"}");
    s = replaceOnePass(s, u"\\par }", u"}");
    return trimBlanks(s);
}

} // namespace vx
