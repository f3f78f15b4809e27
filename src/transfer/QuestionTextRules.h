#pragma once
// The stateless steps of the plain-text question parser: the clean-up and the
// normalisation of a whole question file, answer letters and question numbers.
// All comparisons are case-sensitive on UTF-16 code units; to trim removes blanks
// (U+0020) at both ends only.
#include <QString>

namespace vx {

// Trimmed; tabs, DEL and ideographic blanks as blanks; runs of blanks single.
QString CleanTextSpaces(const QString& text);

// Trimmed, then the written forms the file format accepts folded to the one form the
// parser looks for, everywhere in the text (75 replacement passes in a fixed order):
// full-width letters, digits and punctuation, "A、" and "a." as "A.", the answer and
// explanation labels as "答案:" and "解答:". Side effects on ordinary text are part of
// the format: "data." comes out as "datA.", "·" as ".".
QString NormalizeQuestionText(const QString& text);

// Runs of three or more copies of `unit` cut to two.
QString CapRunAtTwo(const QString& text, QChar unit);

// The letters A to E that occur in the trimmed, upper-cased answer, each once and in
// that order; everything else dropped ("B, a" gives "AB").
QString NormalizeAnswerLetters(const QString& answer);

// Without its blanks, 1 to 9 characters, all of them '0' to '9'.
bool IsAllDigits(const QString& text);

// The line without a leading question number ("12、题" and "1 2.题" give "题"), or the
// line unchanged ("3.14是圆周率", "第1题、", "12.5题").
QString StripQuestionNumber(const QString& line);

} // namespace vx
