#pragma once
// The question type 性质 (0 to 15) in the editor: what each type does to the answer
// list and answer box, to the five option boxes, and to the points when it is chosen,
// and the fixed items of the editor's value lists. No widgets: the window applies it.
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace vx::editor {

inline const QString kKnowledgeCardText = QStringLiteral("以上知识已经学会了，点击此处学习下一题。");
inline const QString kTrueText = QStringLiteral(" 正确 -- Yes");
inline const QString kFalseText = QStringLiteral(" 错误 -- No");

// The type of a code as stored in 性质 (its leading number, halves to even): "" and
// "abc" are 0, "5.5" is 6, "16" is 16.
int questionType(const QString& code);
// 0 to 15: a type the editor knows. Other values lay out as a knowledge card and leave
// the answer box and the option boxes as they are.
bool isKnownType(int type);

// The answer list of a type and the answer corrected for it (FillDaAnList).
struct AnswerList {
    QStringList items;                // the list's items, in order
    QString answer;                   // the answer the box shows afterwards
    std::optional<bool> listEnabled;  // no value: left as it was
    std::optional<bool> answerLocked; // no value: left as it was
};
// An answer of types 1 to 13 is compared trimmed and in capitals and, when it is one
// of the type's items, shown in that form ("b" shows as "B"); any other answer becomes
// the type's default. Types 14 and 15 keep the answer as typed; unknown types give an
// empty list and keep the answer.
AnswerList answerListFor(int type, const QString& answer);
// The items alone: "E"; "A","B"; the letters; or every set of letters in A-to-E order,
// shorter sets first (31 for five options, 15 for four).
QStringList answerItems(int type);

// What a type does to one option box: its text and its lock. Keep leaves it as it was.
enum class OptionText { Keep, Empty, KnowledgeCard, TrueFalsePreset };
enum class OptionLock { Keep, Lock, Unlock };
struct OptionRule {
    OptionText text = OptionText::Keep;
    OptionLock lock = OptionLock::Keep;
};
// Options A..E.
std::array<OptionRule, 5> optionRules(int type);
// Whether a true/false question gets its two presets: always while it is being added
// or its type was just chosen, else only when option A or B is empty (a shown question
// keeps its own texts).
bool writesTrueFalsePresets(bool adding, bool typeChosen, const QString& optionA, const QString& optionB);

// The points a chosen type gives: its default points as a decimal number ("0.5", "2"),
// "0" for a type outside 0 to 15.
QString chosenTypePoints(int type, const std::array<float, 16>& defaultPoints);

// Fixed items of the value lists.
const QStringList& secondsItems(); // Combo答题秒数
const QStringList& pointsItems();  // Combo得分数
const QStringList& coinItems();    // Combo虚拟金

} // namespace vx::editor
