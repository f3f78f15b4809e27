/*
 * Turns a row's type code, its ticks or typed text and the correct answer into what is recorded,
 * scored and shown. The functions keep no state, so each result depends on the arguments alone.
 * Answers travel as text, ticked options as capitals in A to E order, which lets scoring compare
 * whole strings. scoreExamAnswer puts a blank check in front of scoreAnswer, and reviewedRight
 * decides right or wrong for the review button as well as the answer sheet.
 */
#include "core/AnswerRules.h"

#include "core/ScoringRule.h"
#include "platform/db/SqlValues.h"
#include "platform/text/TextUtils.h"

namespace vx {
namespace {

constexpr int kTypedAnswerLength = 20;

QChar letterOf(int option) { return QChar(u'A' + option); }

bool isChoiceRow(int typeCode) { return typeCode >= 0 && typeCode <= 13; }

} // namespace

int testTypeCode(const QString& typeText)
{
    // A number outside the 16-bit range is no type the screen knows: shown as type 0.
    const double code = QuShuZhi(typeText).toDouble();
    // The range is tested on the double, because casting a value that int cannot hold is
    // undefined.
    return code > -32769 && code < 32768 ? static_cast<int>(code) : 0;
}

bool takesTypedAnswer(int typeCode) { return typeCode == 14 || typeCode == 15; }

bool showsAnswerButton(int typeCode) { return typeCode >= 8; }

bool tickSubmits(int typeCode, int tickedCount)
{
    if (typeCode >= 0 && typeCode <= 7)
        return tickedCount == 1;
    // Even codes from 8 to 12 wait for five ticks, odd ones from 9 to 13 for four. With fewer
    // ticks the answer is left to the button that showsAnswerButton brings up from code 8 on.
    if (typeCode == 8 || typeCode == 10 || typeCode == 12)
        return tickedCount >= 5;
    if (typeCode == 9 || typeCode == 11 || typeCode == 13)
        return tickedCount >= 4;
    return false;
}

bool hidesBlankOption(int typeCode, int option, const QString& plainText)
{
    if (typeCode < 2 || typeCode > 13 || option < 2 || option > 4)
        return false;
    // An empty rest sorts before the character with code 8, so the option is hidden; a rest such
    // as "x" sorts after it and the option stays.
    return QString::compare(StripAllSpace(plainText), QString(QChar(8))) <= 0;
}

QString tickedLetters(const OptionTicks& ticks)
{
    // Built by option index, so ticking E, A, C in that order still gives "ACE", which an exact
    // comparison needs.
    QString letters;
    for (int i = 0; i < 5; ++i) {
        if (ticks[static_cast<std::size_t>(i)])
            letters += letterOf(i);
    }
    return letters;
}

QString typedAnswer(const QString& typed)
{
    // The cut sits between the two foldings, so separators already dropped do not use up the 20
    // characters.
    return BanJiaoZiMu(BanJiaoShuZi(typed).left(kTypedAnswerLength));
}

AnswerScore scoreAnswer(int typeCode, const QString& correct, const QString& answer, double rowPoints,
                        float perOption, bool questionPresent)
{
    // Must come before the comparison: with both texts empty, a row without a question would
    // otherwise match and earn its points.
    if (!questionPresent)
        return {};
    if (answer == correct)
        return {rowPoints, true};
    // Partial credit leaves right false, so such an answer earns points without counting as a
    // right one.
    if (typeCode >= 8 && typeCode <= 13)
        return {PingFen_DaAn(correct, answer, static_cast<float>(rowPoints), perOption), false};
    return {};
}

bool reviewedRight(const QString& recorded, const QString& correct, bool questionPresent)
{
    return questionPresent && db::sortsAfterBlank(recorded) && recorded == correct;
}

AnswerScore scoreExamAnswer(int typeCode, const QString& correct, const QString& answer, double rowPoints,
                            float perOption, bool questionPresent)
{
    if (!db::sortsAfterBlank(answer))
        return {};
    return scoreAnswer(typeCode, correct, answer, rowPoints, perOption, questionPresent);
}

OptionMarks answeringMarks(int typeCode, const QString& recorded)
{
    OptionMarks marks{};
    if (typeCode > 13 || !db::sortsAfterBlank(recorded))
        return marks;
    for (int i = 0; i < 5; ++i) {
        if (recorded.contains(letterOf(i)))
            marks[static_cast<std::size_t>(i)] = OptionMark::Tick;
    }
    return marks;
}

OptionMarks reviewMarks(int typeCode, const QString& correct, const QString& recorded)
{
    OptionMarks marks{};
    if (!isChoiceRow(typeCode))
        return marks;
    // Correct letters are tested first and win. With correct "AC" and recorded "AB", A and C get a
    // tick, B a cross, D and E nothing; the missed C is ticked too.
    for (int i = 0; i < 5; ++i) {
        auto& mark = marks[static_cast<std::size_t>(i)];
        if (correct.contains(letterOf(i)))
            mark = OptionMark::Tick;
        else if (recorded.contains(letterOf(i)))
            mark = OptionMark::Cross;
    }
    return marks;
}

ViewAnswerButton viewAnswerButton(const QString& recorded, const QString& correct, bool questionPresent)
{
    if (reviewedRight(recorded, correct, questionPresent))
        return {QStringLiteral("OK! ==> 下一题"), SheetState::Right};
    return {QLatin1Char('[') + correct + QStringLiteral("]  下一题"), SheetState::Wrong};
}

} // namespace vx
