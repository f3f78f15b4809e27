/*
 * Maps a question type to plain data that a window can apply: answer items, a corrected answer,
 * option texts and locks, points. The path starts with a stored code rounded to a type number; the
 * type's range and parity then choose the rule. Nothing here keeps state between calls apart from
 * the fixed value lists, which are built once.
 */
#include "editor/EditorTypes.h"

#include "editor/EditorNumbers.h"

namespace vx::editor {
namespace {

// The sets of one to maxSize of the first `letters` options, each in A-to-E order,
// shorter sets first and sets of one length in alphabetical order.
QStringList letterSets(int letters, int maxSize)
{
    QStringList sets;
    for (int size = 1; size <= maxSize; ++size) {
        // Combinations of `size` letters in lexicographic order.
        QList<int> pick;
        for (int i = 0; i < size; ++i)
            pick.append(i);
        while (true) {
            QString s;
            for (int i : pick)
                s += QChar(u'A' + i);
            sets.append(s);
            int i = size - 1;
            // Looks from the right for the first position that can still grow; position i is full
            // at letters - size + i. With four letters, "AD" has its last place full (3 == 4 - 2 +
            // 1), so the first one moves on and "BC" follows.
            while (i >= 0 && pick[i] == letters - size + i)
                --i;
            if (i < 0)
                break;
            ++pick[i];
            for (int j = i + 1; j < size; ++j)
                pick[j] = pick[j - 1] + 1;
        }
    }
    return sets;
}

// Even types from 2 to 12 have five options, odd ones from 3 to 13 have four.
bool isFiveOptionChoice(int type) { return type >= 2 && type <= 13 && type % 2 == 0; }

} // namespace

int questionType(const QString& code) { return nearestWhole(code); }

bool isKnownType(int type) { return type >= 0 && type <= 15; }

QStringList answerItems(int type)
{
    if (type == 0)
        return {QStringLiteral("E")};
    if (type == 1)
        return {QStringLiteral("A"), QStringLiteral("B")};
    if (type < 2 || type > 13)
        return {};
    const int letters = isFiveOptionChoice(type) ? 5 : 4;
    // Types 2 to 7 take a single letter; 8 to 13 take sets of any size up to all the letters.
    return letterSets(letters, type <= 7 ? 1 : letters);
}

AnswerList answerListFor(int type, const QString& answer)
{
    AnswerList r;
    r.answer = answer;
    if (!isKnownType(type))
        return r;
    r.items = answerItems(type);
    const bool typed = type >= 14;
    r.listEnabled = !typed;
    r.answerLocked = !typed;
    if (typed)
        return r;
    // A stored "b" or "B " is the answer B, not a wrong one: replacing it would store a
    // wrong key at the next save.
    const QString canonical = answer.trimmed().toUpper();
    if (type != 0 && r.items.contains(canonical))
        r.answer = canonical;
    else
        r.answer = type == 0 ? QStringLiteral("E") : type <= 7 ? QStringLiteral("A") : QStringLiteral("AB");
    return r;
}

std::array<OptionRule, 5> optionRules(int type)
{
    using T = OptionText;
    using L = OptionLock;
    std::array<OptionRule, 5> r{};
    if (type == 0) {
        r = {{{T::Empty, L::Keep}, {T::Empty, L::Keep}, {T::Empty, L::Keep}, {T::Empty, L::Keep},
              {T::KnowledgeCard, L::Unlock}}};
    } else if (type == 1) {
        r = {{{T::TrueFalsePreset, L::Unlock}, {T::TrueFalsePreset, L::Unlock}, {T::Empty, L::Keep},
              {T::Empty, L::Keep}, {T::Empty, L::Keep}}};
    } else if (type >= 2 && type <= 13) {
        for (OptionRule& o : r)
            o.lock = L::Unlock;
        if (!isFiveOptionChoice(type))
            r[4] = {T::Empty, L::Lock};
    } else if (type == 14 || type == 15) {
        for (OptionRule& o : r)
            o.text = T::Empty;
    }
    return r;
}

bool writesTrueFalsePresets(bool adding, bool typeChosen, const QString& optionA, const QString& optionB)
{
    // An empty text sorts before the backspace character and so counts as missing, while a single
    // blank sorts after it and counts as filled.
    const QString backspace(QChar(8));
    return adding || typeChosen || QString::compare(optionA, backspace) <= 0
           || QString::compare(optionB, backspace) <= 0;
}

QString chosenTypePoints(int type, const std::array<float, 16>& defaultPoints)
{
    if (!isKnownType(type))
        return QStringLiteral("0");
    // The check above keeps the index within the 16 entries; a negative type would otherwise wrap
    // to a huge one.
    return numberText(static_cast<double>(defaultPoints[static_cast<std::size_t>(type)]));
}

const QStringList& secondsItems()
{
    // Built at the first call and kept for the whole run, so callers may hold the reference or its
    // address.
    static const QStringList items = QStringLiteral("5 10 15 20 30 45 60 75 90 120 150 180 210").split(QLatin1Char(' '));
    return items;
}

const QStringList& pointsItems()
{
    static const QStringList items = [] {
        QStringList l = QStringLiteral("0.5 1 1.5 2 2.5 3").split(QLatin1Char(' '));
        for (int n = 4; n <= 25; ++n)
            l.append(QString::number(n));
        return l;
    }();
    return items;
}

const QStringList& coinItems()
{
    static const QStringList items = [] {
        QStringList l;
        for (int n = 0; n <= 10; ++n)
            l.append(QString::number(n));
        // Steps of one up to 10, then three larger amounts: 14 items in all.
        l << QStringLiteral("12") << QStringLiteral("15") << QStringLiteral("20");
        return l;
    }();
    return items;
}

} // namespace vx::editor
