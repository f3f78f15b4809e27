/*
 * Turns one question of the record buffer into a piece of an export file and works out how many
 * questions of each kind to export. FormatShiTi picks the plain text or the RTF builder by
 * extension. Both read the type code first, since it decides the tag and whether options are
 * written, and then add the answer and the explanation if the export options ask for them. Nothing
 * is kept between questions but the label texts, which are built once on first use.
 */
#include "transfer/ExportFormat.h"

#include "platform/text/Blanks.h"
#include "platform/text/PlainTextCleanup.h"
#include "platform/text/RtfPars.h"
#include "platform/text/TextUtils.h"
#include "transfer/LeadingNumber.h"
#include "transfer/RichBoxText.h"

#include <array>
#include <cmath>

namespace vx {

namespace {

constexpr qint32 kAllQuestions = 999999;
const QString kLineEnd = QStringLiteral("\r\n");

const std::array<QString, 5>& optionLabels()
{
    // Label i goes with 选项[i] of the buffer; another order here would put the wrong letter before
    // an option.
    static const std::array<QString, 5> labels = {QStringLiteral("A、 "), QStringLiteral("B、 "), QStringLiteral("C、 "),
                                                  QStringLiteral("D、 "), QStringLiteral("E、 ")};
    return labels;
}

// The labels as RTF documents: the same for every question of an export.
struct LabelRtf {
    std::array<QString, 5> options;
    QString answer = TextToRtf(QStringLiteral("答案： "));
    QString explanation = TextToRtf(QStringLiteral("解答： "));
    LabelRtf()
    {
        for (int i = 0; i < 5; ++i)
            options[i] = TextToRtf(optionLabels()[i]);
    }
};

const LabelRtf& labelRtf()
{
    static const LabelRtf labels;
    return labels;
}

// The type code in the buffer (性质 as a whole number); -1 when it is not a number.
int typeOf(const ShiTiRecord& b)
{
    bool ok = false;
    const double v = trimBlanks(b.codes[int(CodeSlot::XingZhi)]).toDouble(&ok);
    // The range is checked before the conversion because a double too large for int has no defined
    // result; NaN fails the check too. With -1 a question gets neither tag nor options.
    return ok && std::abs(v) < 1e6 ? int(std::nearbyint(v)) : -1;
}

bool hasOptions(int type) { return type >= 1 && type <= 13; }

// Options A and B are always written; C to E only when their cleaned text is not empty.
bool writesOption(int i, const QString& cleaned) { return i < 2 || cleaned > QString(QChar(8)); }

// Pads to three digits but does not cut: 7 gives "007、 " and 1000 gives "1000、 ".
QString number(qint32 k) { return QStringLiteral("%1").arg(k, 3, 10, QLatin1Char('0')) + QStringLiteral("、 "); }

QString textPiece(const ShiTiRecord& b, qint32 k, const ExportOptions& o)
{
    const int type = typeOf(b);
    QString out = QStringLiteral(" ") + kLineEnd;
    if (o.numbers)
        out += number(k);
    // The tag follows the question on its last line here, while the RTF piece puts it before the
    // question.
    out += NormalizeTextBlock(richBoxText(b.问题)) + typeTag(type) + kLineEnd;
    if (hasOptions(type)) {
        for (int i = 0; i < 5; ++i) {
            const QString cleaned = NormalizeTextBlock(richBoxText(b.选项[i]));
            if (writesOption(i, cleaned))
                out += optionLabels()[i] + cleaned + kLineEnd;
        }
    }
    if (o.answers)
        out += QStringLiteral("答案： ") + NormalizeTextBlock(b.答案) + kLineEnd;
    if (o.explanations) {
        const QString explanation = richBoxText(b.解答);
        if (!StripAllSpace(explanation).isEmpty())
            out += QStringLiteral("解答： ") + NormalizeTextBlock(explanation) + kLineEnd;
    }
    return out;
}

QString rtfPiece(const ShiTiRecord& b, qint32 k, const ExportOptions& o)
{
    const int type = typeOf(b);
    const LabelRtf& labels = labelRtf();
    QString out = o.numbers ? TextToRtf(kLineEnd + number(k) + typeTag(type))
                            : TextToRtf(QStringLiteral(" ") + kLineEnd + typeTag(type));
    out += CollapseRtfPars(richBoxContent(b.问题).rtf);
    if (hasOptions(type)) {
        for (int i = 0; i < 5; ++i) {
            // One conversion gives both forms: the plain text decides whether the option is
            // written and the RTF is what gets written, so RTF codes alone do not make an empty
            // option count as filled.
            const RichBoxContent option = richBoxContent(b.选项[i]);
            if (writesOption(i, NormalizeTextBlock(option.text)))
                out += labels.options[i] + option.rtf;
        }
    }
    if (o.answers)
        out += labels.answer + richBoxRtf(b.答案);
    if (o.explanations) {
        const RichBoxContent explanation = richBoxContent(b.解答);
        if (!StripAllSpace(explanation.text).isEmpty())
            out += labels.explanation + explanation.rtf;
    }
    return out;
}

} // namespace

ExportCounts exportCounts(const QString& countItem, const QString& shareItem)
{
    ExportCounts c;
    const std::optional<double> total = leadingDecimal(countItem);
    // A missing number means all questions, but a written 0 stays 0. Total 20 with share 70 gives
    // single 14 and other 6; total 5 with share 50 gives 2.5, which rounds to 2 and leaves 3.
    c.total = total ? qint32(qBound(0.0, std::nearbyint(*total), double(kAllQuestions))) : kAllQuestions;
    c.share = qint32(qBound(0.0, std::nearbyint(leadingDecimal(shareItem).value_or(0)), 100.0));
    c.single = qint32(qBound(0.0, std::nearbyint(double(c.total) * c.share / 100.0), double(c.total)));
    c.other = qBound(0, c.total - c.single, c.total);
    return c;
}

QString typeTag(int type)
{
    if (type == 0)
        return QStringLiteral(" [知识题]");
    if (type == 1)
        return QStringLiteral(" [判断题]");
    if (type >= 2 && type <= 7)
        return QStringLiteral(" [单选题]");
    if (type >= 8 && type <= 13)
        return QStringLiteral(" [多选题]");
    if (type == 14)
        return QStringLiteral(" [填空题]");
    if (type == 15)
        return QStringLiteral(" [解答题]");
    return {};
}

QString exportHead(const QString& paperName, bool random, qint32 n)
{
    // arg() fills in only the bracketed line, before the parts are joined, so a "%1" inside the
    // paper name stays as it is.
    return QStringLiteral("试卷名：") + paperName + kLineEnd
           + (random ? QStringLiteral("---  ( 随机导出 %1 道试题 )") : QStringLiteral("---  ( 顺序导出 %1 道试题 )")).arg(n)
           + kLineEnd;
}

QString FormatShiTi(const ShiTiRecord& buffer, qint32 k, const QString& extension, const ExportOptions& options)
{
    // The comparison is case-sensitive: "txt" would give an empty piece.
    if (extension == QStringLiteral("TXT"))
        return textPiece(buffer, k, options);
    if (extension == QStringLiteral("RTF"))
        return rtfPiece(buffer, k, options);
    return {};
}

} // namespace vx
