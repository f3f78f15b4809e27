/*
 * Brings question text from differing written forms into the few that the parser matches.
 * NormalizeQuestionText runs the text through an ordered replacement table, built on the first
 * call and shared by later ones. The other functions keep no state: they tidy blanks, reduce an
 * answer to its letters, and cut a leading question number, for which StripQuestionNumber relies
 * on numberEndsAt and IsAllDigits.
 */
#include "transfer/QuestionTextRules.h"

#include "platform/text/Blanks.h"
#include "platform/text/PlainTextCleanup.h"
#include "platform/text/TextReplace.h"

#include <vector>

namespace vx {

namespace {

struct Replacement {
    QString from;
    QString to;
};

// The normalisation in its order; later rows see what earlier rows wrote (so "ａ．"
// becomes "a." and then "A."), but no row sees its own output.
std::vector<Replacement> makeNormalisationTable()
{
    std::vector<Replacement> t;
    const auto add = [&t](const QString& from, const QString& to) { t.push_back({from, to}); };
    const QString colonWide = QStringLiteral("：");
    add(QStringLiteral("﹑"), QStringLiteral("、"));
    for (const char16_t dot : {u'．', u'﹒', u'·'})
        add(QString(QChar(dot)), QStringLiteral("."));
    for (const char16_t colon : {u'﹕', u'︰', u'∶'})
        add(QString(QChar(colon)), colonWide);
    // These rows follow the folding of points and colons, so " ．" has already become " ." and
    // loses its blank here.
    add(QStringLiteral(" ."), QStringLiteral("."));
    add(QStringLiteral(" 、"), QStringLiteral("、"));
    add(QStringLiteral(" :"), QStringLiteral(":"));
    add(QStringLiteral(" ："), colonWide);
    // The wide colon comes first: "正确答案：" turns into "正确答案:" and the next row then shortens it to
    // "答案:".
    for (const QString& form : {QStringLiteral("答案："), QStringLiteral("正确答案:"), QStringLiteral(" 答案:")})
        add(form, QStringLiteral("答案:"));
    for (const QString& form : {QStringLiteral("解析:"), QStringLiteral("解析："), QStringLiteral("解答："),
                                QStringLiteral("附加解答:"), QStringLiteral(" 解答:")})
        add(form, QStringLiteral("解答:"));
    for (int d = 0; d < 10; ++d)
        add(QString(QChar(char16_t(0xFF10 + d))), QString(QChar(char16_t(u'0' + d))));
    for (int n = 1; n <= 20; ++n) // "⒈" to "⒛"
        add(QString(QChar(char16_t(0x2487 + n))), QString::number(n) + QLatin1Char('.'));
    for (int i = 0; i < 5; ++i)
        add(QString(QChar(char16_t(0xFF21 + i))), QString(QChar(char16_t(u'A' + i))));
    for (int i = 0; i < 5; ++i)
        add(QString(QChar(char16_t(0xFF41 + i))), QString(QChar(char16_t(u'a' + i))));
    // Labels come after the letter rows, so "ａ、" is already "a、" when it is turned into "A.".
    const auto optionLabel = [](int i) { return QString(QChar(char16_t(u'A' + i))) + QLatin1Char('.'); };
    for (int i = 0; i < 5; ++i)
        add(QString(QChar(char16_t(u'A' + i))) + QStringLiteral("、"), optionLabel(i));
    for (int i = 0; i < 5; ++i)
        add(QString(QChar(char16_t(u'a' + i))) + QLatin1Char('.'), optionLabel(i));
    for (int i = 0; i < 5; ++i)
        add(QString(QChar(char16_t(u'a' + i))) + QStringLiteral("、"), optionLabel(i));
    // Only "A." has to open a line to be recognised, so only this label needs the blank before it
    // removed.
    add(QStringLiteral(" A."), QStringLiteral("A."));
    return t;
}

// ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The text after a question number that ends at `sep` (0-based), or nothing.
bool numberEndsAt(const QString& line, qsizetype sep)
{
    // 1-based positions 2 to 8, and not the last character.
    return sep >= 1 && sep <= 7 && sep < line.size() - 1 && IsAllDigits(line.left(sep));
}

} // namespace

QString CleanTextSpaces(const QString& text)
{
    QString s = trimBlanks(text);
    if (s.isEmpty())
        return s;
    // Turning tab, DEL and the ideographic space into plain blanks first lets CollapseSpaces treat
    // a mixed run as one.
    for (QChar& c : s) {
        const char16_t u = c.unicode();
        if (u == u'\t' || u == 0x7F || u == 0x3000)
            c = QLatin1Char(' ');
    }
    return CollapseSpaces(s);
}

QString NormalizeQuestionText(const QString& text)
{
    static const std::vector<Replacement> table = makeNormalisationTable();
    QString s = trimBlanks(text);
    for (const Replacement& r : table)
        s = replaceOnePass(s, r.from, r.to);
    return s;
}

QString CapRunAtTwo(const QString& text, QChar unit) { return capRuns(text, unit, 2); }

QString NormalizeAnswerLetters(const QString& answer)
{
    const QString upper = trimBlanks(answer).toUpper();
    QString letters;
    // Walking the fixed letters instead of the answer gives alphabetical order without duplicates:
    // "cbb" becomes "BC". An answer with none of the five gives an empty string.
    for (const QChar letter : QStringLiteral("ABCDE")) {
        if (upper.contains(letter))
            letters += letter;
    }
    return letters;
}

bool IsAllDigits(const QString& text)
{
    // Blanks are dropped from a copy, so "1 2" passes. Text of blanks alone fails, and so do more
    // than nine digits.
    QString s = text;
    s.remove(QLatin1Char(' '));
    if (s.isEmpty() || s.size() > 9)
        return false;
    for (const QChar c : std::as_const(s)) {
        if (!isDigit(c))
            return false;
    }
    return true;
}

QString StripQuestionNumber(const QString& line)
{
    if (line.size() < 4)
        return line;
    // In "12、题目" the mark is at index 2 and "12" is all digits, so "题目" remains. A missing mark
    // gives -1, which numberEndsAt rejects.
    const qsizetype comma = line.indexOf(QStringLiteral("、"));
    if (comma == 0)
        return line;
    if (numberEndsAt(line, comma))
        return trimBlanks(line.mid(comma + 1));
    // Reached also when a "、" belongs to the stem: in "12.甲、乙" the text before it is no number, so
    // the point at index 2 decides and "甲、乙" remains. numberEndsAt must be tested first, because
    // it guarantees that a character follows the point.
    const qsizetype dot = line.indexOf(QLatin1Char('.'));
    // "3.14": a digit after the point makes it a number, not a question number.
    if (numberEndsAt(line, dot) && !isDigit(line.at(dot + 1)))
        return trimBlanks(line.mid(dot + 1));
    return line;
}

} // namespace vx
