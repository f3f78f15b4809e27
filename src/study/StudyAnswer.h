#pragma once
// The study screen's answer rules, apart from any window: when ticking submits,
// how the answer is encoded and compared, and which marks a wrong answer shows.
#include <QString>
#include <array>

namespace vx::study {

using Ticks = std::array<bool, 5>; // options A to E

// The whole number at the start of a text, as the screen reads type codes, page
// references and typed positions: blanks skipped, an optional sign, then digits;
// 0 when there is none, clamped to the 32-bit range.
int leadingInt(const QString& text);

enum class TickOutcome { Nothing, ShowAnswerFrame, Submit };
// What a tick or untick leads to, by type code and the number of ticked options.
TickOutcome afterTick(int typeCode, int tickedCount);

// The capitals of the ticked options in A..E order.
QString chosenLetters(const Ticks& ticked);
// A typed answer folded to half-width digits, letters and punctuation.
QString normaliseTyped(const QString& typed);
// Types 14 and 15 compare the folded typed text, all others the chosen letters,
// with the stored answer trimmed; exact and case-sensitive.
bool isRight(int typeCode, const QString& storedAnswer, const Ticks& ticked, const QString& typed);

enum class Mark { Hidden, Tick, Cross };
// Marks after a wrong answer: every right option ticked (√), every ticked option
// that is not right crossed (Χ), the rest as they were.
std::array<Mark, 5> marksAfterWrong(const QString& storedAnswer, const Ticks& ticked);

// An option box whose plain text is empty (sorts at or before U+0008) hides with its letter.
bool isEmptyOption(const QString& plainText);
// The explanation has something to show besides blanks and line breaks.
bool hasExplanation(const QString& plainText);
// A stored picture type counts when it sorts after blank(s): " " for the first picture,
// "  " for the second and for a label caption.
bool hasPictureType(const QString& type, int blanks);

// "Ｐ12"; empty below 1.
QString pageCaption(int page);

} // namespace vx::study
