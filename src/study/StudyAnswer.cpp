/*
 * Turns a question's type code, ticks and typed text into decisions: whether to submit, whether
 * the answer is right and which marks to show. Ticks become letters from A to E, which are held
 * against the stored answer. Nothing here keeps state between calls.
 */
#include "study/StudyAnswer.h"

#include "platform/text/TextUtils.h"

#include <limits>

namespace vx::study {

int leadingInt(const QString& text)
{
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    for (; i < n && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text.at(i).unicode() - u'0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is:
        // "9999999999999" stops at its tenth digit and gives 2147483647.
        if (value > std::numeric_limits<int>::max())
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return static_cast<int>(negative ? -value : value);
}

TickOutcome afterTick(int typeCode, int tickedCount)
{
    // These types submit on a single tick; unticking it again leaves a count of 0 and does
    // nothing.
    if (typeCode >= 0 && typeCode <= 7)
        return tickedCount == 1 ? TickOutcome::Submit : TickOutcome::Nothing;
    int all = 0;
    if (typeCode == 8 || typeCode == 10 || typeCode == 12)
        all = 5;
    else if (typeCode == 9 || typeCode == 11 || typeCode == 13)
        all = 4;
    else
        return TickOutcome::Nothing;
    // Type 8 submits by itself only at five ticks; with three it shows the answer frame instead.
    if (tickedCount >= all)
        return TickOutcome::Submit;
    return tickedCount >= 1 ? TickOutcome::ShowAnswerFrame : TickOutcome::Nothing;
}

QString chosenLetters(const Ticks& ticked)
{
    QString out;
    for (int i = 0; i < 5; ++i)
        if (ticked[i])
            out.append(QChar(u'A' + i));
    return out;
}

QString normaliseTyped(const QString& typed) { return BanJiaoZiMu(BanJiaoShuZi(typed)); }

bool isRight(int typeCode, const QString& storedAnswer, const Ticks& ticked, const QString& typed)
{
    const QString right = storedAnswer.trimmed();
    if (typeCode == 14 || typeCode == 15)
        return right == normaliseTyped(typed);
    // The letters come out in A to E order whatever the order of ticking, so the stored answer has
    // to be in that order too: ticks on C, then A, match "AC".
    return right == chosenLetters(ticked);
}

std::array<Mark, 5> marksAfterWrong(const QString& storedAnswer, const Ticks& ticked)
{
    const QString right = storedAnswer.trimmed();
    std::array<Mark, 5> marks{};
    for (int i = 0; i < 5; ++i) {
        // Stored "AC" with A and B ticked gives Tick, Cross, Tick, Hidden, Hidden: C is shown
        // although it was not chosen.
        if (right.contains(QChar(u'A' + i), Qt::CaseSensitive))
            marks[i] = Mark::Tick;
        else
            marks[i] = ticked[i] ? Mark::Cross : Mark::Hidden;
    }
    return marks;
}

bool isEmptyOption(const QString& plainText) { return QString::compare(plainText, QStringLiteral("\b")) <= 0; }

bool hasExplanation(const QString& plainText)
{
    return QString::compare(StripAllSpace(plainText), QStringLiteral("\b")) > 0;
}

bool hasPictureType(const QString& type, int blanks)
{
    // With blanks = 2, a type of one or two blanks does not sort after "  " and counts as no
    // picture.
    return QString::compare(type, QString(blanks, QLatin1Char(' '))) > 0;
}

QString pageCaption(int page) { return page < 1 ? QString() : QStringLiteral("Ｐ") + QString::number(page); }

} // namespace vx::study
