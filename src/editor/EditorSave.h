#pragma once
// What the editor's save makes of the boxes before it writes a question: the order,
// page and seconds as stored numbers, the answer for its type, the plain digest 问TXT,
// and which of the bound columns a save may write.
#include <QString>
#include <QStringList>
#include <optional>

namespace vx::editor {

inline constexpr int kMaxOrder = 999999; // 排序 and 下载数 (the page) run 0 .. kMaxOrder
inline constexpr int kMinSeconds = 5;
inline constexpr int kMaxSeconds = 210;
inline constexpr int kDigestLength = 250;

// A number box as stored: full-width digits and signs folded and separators dropped,
// the number at its start ("0" when there is none), the nearest whole number (halves
// to even), limited to lo .. hi. No value when the number lies beyond the 32-bit
// range: the save refuses it rather than storing a wrapped or clamped value.
std::optional<int> savedNumber(const QString& text, int lo, int hi);

// The answer as stored for a question of the type: fill-in (14) and essay (15) keep
// their case with full-width digits folded and blanks and commas dropped; every other
// type stores its option letters trimmed and in capitals.
QString savedAnswer(int type, const QString& answer);

// 问TXT: the plain texts of the stem, the five options and the explanation joined,
// without full-width blanks, blanks, line feeds or carriage returns, cut to
// kDigestLength characters.
QString questionDigest(const QStringList& plainTexts);

// A rich box whose plain text holds nothing but blanks, tabs and line breaks.
bool isBlankText(const QString& plainText);

// Whether a save writes a bound column whose box changed. The counters 修改数, 答题数,
// 答对数 and 上传数 belong to other windows and are never written; the key 发表号
// only when the row is new.
bool savesBoundColumn(const QString& column, bool newRow);

} // namespace vx::editor
