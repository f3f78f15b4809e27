// The question editor's rules apart from the window: the type code, the answer list
// and answer correction per type, the option boxes per type, the points of a chosen
// type, the value lists, the new-question defaults, Go, the opening scope and the
// classification lists by name.
#include "core/AppState.h"
#include "editor/EditorDefaults.h"
#include "editor/EditorLookups.h"
#include "editor/EditorNavigation.h"
#include "editor/EditorScope.h"
#include "editor/EditorTypes.h"

#include <gtest/gtest.h>

#include <map>

using namespace vx;
using namespace vx::editor;

namespace {

// Points by type code: 0.5 for type 0, 1 for types 1 to 7, 2 for 8 to 14 and 5 for 15. The chain
// is read from the low end, so type 8 fails the first two tests and stops at t <= 14. Several
// tests below expect texts made from these values, so a change here moves their results too.
std::array<float, 16> startupPoints()
{
    std::array<float, 16> p{};
    for (int t = 0; t < 16; ++t)
        p[static_cast<std::size_t>(t)] = t == 0 ? 0.5f : t <= 7 ? 1.0f : t <= 14 ? 2.0f : 5.0f;
    return p;
}

// Turns the list of box index and text into a map, so that tests can compare it whatever order the
// fields were written in. A map alone would hide an index written twice, hence the check inside
// the loop.
std::map<int, QString> asMap(const FieldValues& fields)
{
    std::map<int, QString> m;
    for (const auto& [index, text] : fields) {
        // The count has to be taken before the assignment, because m[index] creates the entry. A
        // duplicate fails the test but does not stop it; the later text then replaces the earlier
        // one.
        EXPECT_EQ(m.count(index), 0u) << "field written twice: " << index;
        m[index] = text;
    }
    return m;
}

} // namespace

TEST(EditorRules, TypeCodeReadsItsLeadingNumberHalvesToEven)
{
    // Halves go to the even neighbour: 5.5 and 6.5 both give 6, and 2.5 gives 2. Text after the
    // number is ignored, text without a leading number gives 0, and a number too large for an int
    // stops at 2147483647.
    const std::pair<const char*, int> cases[] = {{"", 0},     {" ", 0},    {"abc", 0},    {"5.5", 6}, {"6.5", 6},
                                                 {"2.5", 2},  {"12", 12},  {" 12 ", 12},  {"16", 16}, {"12abc", 12},
                                                 {"-3", -3},  {"1e9", 1000000000}, {"99999999999", 2147483647}};
    for (const auto& [code, type] : cases)
        EXPECT_EQ(questionType(QString::fromUtf8(code)), type) << code;
    // Reading a code and knowing its type are separate steps: "16" reads as 16 above, yet only 0
    // to 15 count as known, so a caller has to ask both questions.
    EXPECT_TRUE(isKnownType(0));
    EXPECT_TRUE(isKnownType(15));
    EXPECT_FALSE(isKnownType(16));
    EXPECT_FALSE(isKnownType(-1));
}

TEST(EditorRules, AnswerItemsPerType)
{
    EXPECT_EQ(answerItems(0), QStringList{QStringLiteral("E")});
    EXPECT_EQ(answerItems(1), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    for (int t : {2, 4, 6})
        EXPECT_EQ(answerItems(t), QStringLiteral("A B C D E").split(QLatin1Char(' '))) << t;
    for (int t : {3, 5, 7})
        EXPECT_EQ(answerItems(t), QStringLiteral("A B C D").split(QLatin1Char(' '))) << t;
    // Every combination of the letters, shorter ones first and alphabetical within a length. The
    // comparison covers the order as well, so a list holding the same combinations in another
    // order fails.
    const QStringList five = QStringLiteral("A B C D E AB AC AD AE BC BD BE CD CE DE ABC ABD ABE ACD ACE ADE BCD BCE BDE "
                                            "CDE ABCD ABCE ABDE ACDE BCDE ABCDE")
                                 .split(QLatin1Char(' '));
    const QStringList four =
        QStringLiteral("A B C D AB AC AD BC BD CD ABC ABD ACD BCD ABCD").split(QLatin1Char(' '));
    // Guards the two hand-written lists: five letters give 2^5 - 1 = 31 combinations that are not
    // empty, four give 2^4 - 1 = 15. A slip in typing them stops the test here and is not blamed
    // on answerItems.
    ASSERT_EQ(five.size(), 31);
    ASSERT_EQ(four.size(), 15);
    for (int t : {8, 10, 12})
        EXPECT_EQ(answerItems(t), five) << t;
    for (int t : {9, 11, 13})
        EXPECT_EQ(answerItems(t), four) << t;
    // Types 14 and 15 are known but have no fixed answers, so they give the same empty list as the
    // unknown 16 and -1. An empty list therefore does not show that a type is unknown.
    for (int t : {14, 15, 16, -1})
        EXPECT_TRUE(answerItems(t).isEmpty()) << t;
}

TEST(EditorRules, AnswerCorrectionPerType)
{
    // An answer is valid when, trimmed and in capitals, it equals an item of its type's list. "CA"
    // for type 8 has allowed letters but the list holds "AC", so it falls back to "AB". The
    // default is not simply the first item: the list of type 8 starts with A. For type 9 "ACE"
    // fails because its list has no E.
    struct Case {
        int type;
        const char* answer;
        const char* shown;
    };
    // A valid answer shows trimmed and in capitals; only an invalid one becomes the default.
    const Case cases[] = {
        {0, "A", "E"},     {0, "", "E"},      {1, "B", "B"},      {1, "B ", "B"},    {1, "b", "B"},
        {1, "C", "A"},     {1, "", "A"},      {2, "b", "B"},      {2, " C ", "C"},   {2, "AB", "A"},
        {3, "E", "A"},     {3, "d", "D"},     {7, "D", "D"},      {8, "ACE", "ACE"}, {8, "ace ", "ACE"},
        {8, "CA", "AB"},   {8, "", "AB"},     {9, "ACE", "AB"},   {9, "ABCD", "ABCD"}, {2, "ACE", "A"},
        {13, "bd", "BD"},  {12, "ABCDE", "ABCDE"},
    };
    for (const Case& c : cases) {
        const AnswerList a = answerListFor(c.type, QString::fromUtf8(c.answer));
        EXPECT_EQ(a.answer, QString::fromUtf8(c.shown)) << c.type << " " << c.answer;
        // The state is compared as an optional, so the rule must have set it to true; a state left
        // unset fails here just as false would.
        EXPECT_EQ(a.listEnabled, std::optional<bool>(true)) << c.type;
        EXPECT_EQ(a.answerLocked, std::optional<bool>(true)) << c.type;
        EXPECT_EQ(a.items, answerItems(c.type));
    }
    // Fill-in and essay answers are typed freely and kept as they are.
    for (int t : {14, 15}) {
        // The outer blanks and the small letters would show any trimming or capitals applied to a
        // free answer.
        const AnswerList a = answerListFor(t, QStringLiteral(" 12ab "));
        EXPECT_EQ(a.answer, QStringLiteral(" 12ab "));
        EXPECT_EQ(a.listEnabled, std::optional<bool>(false));
        EXPECT_EQ(a.answerLocked, std::optional<bool>(false));
        EXPECT_TRUE(a.items.isEmpty());
    }
    // An unknown type: an empty list, the answer and both states left alone.
    const AnswerList u = answerListFor(16, QStringLiteral("x"));
    EXPECT_EQ(u.answer, QStringLiteral("x"));
    // An optional without a value means "do not touch this state", which differs from false: types
    // 14 and 15 above switch the list off, an unknown type leaves it as it was.
    EXPECT_FALSE(u.listEnabled.has_value());
    EXPECT_FALSE(u.answerLocked.has_value());
    EXPECT_TRUE(u.items.isEmpty());
}

TEST(EditorRules, OptionBoxesPerType)
{
    using T = OptionText;
    using L = OptionLock;
    // Writes the rules as two characters per box, the text first and the lock second, so a whole
    // type can be compared as one string. "KU" is the knowledge card text in an unlocked box, "0L"
    // an emptied and locked one, and "-." a box left alone. P stands for the text value that
    // remains after the three tested ones.
    const auto rules = [](int type) {
        QString s;
        for (const OptionRule& r : optionRules(type)) {
            s += r.text == T::Keep ? QLatin1Char('-') : r.text == T::Empty ? QLatin1Char('0')
                 : r.text == T::KnowledgeCard ? QLatin1Char('K') : QLatin1Char('P');
            s += r.lock == L::Keep ? QLatin1Char('.') : r.lock == L::Lock ? QLatin1Char('L') : QLatin1Char('U');
            s += QLatin1Char(' ');
        }
        return s.trimmed();
    };
    // For type 0 four boxes are emptied with their locks left alone, and only the fifth is both
    // filled and unlocked. That matches its answer list, which offers just E.
    EXPECT_EQ(rules(0), QStringLiteral("0. 0. 0. 0. KU"));
    EXPECT_EQ(rules(1), QStringLiteral("PU PU 0. 0. 0."));
    for (int t : {2, 4, 6, 8, 10, 12})
        EXPECT_EQ(rules(t), QStringLiteral("-U -U -U -U -U")) << t;
    // The types whose answer list stops at D empty and lock the fifth box, while the first four
    // keep their texts and are unlocked.
    for (int t : {3, 5, 7, 9, 11, 13})
        EXPECT_EQ(rules(t), QStringLiteral("-U -U -U -U 0L")) << t;
    for (int t : {14, 15})
        EXPECT_EQ(rules(t), QStringLiteral("0. 0. 0. 0. 0.")) << t;
    for (int t : {16, -1, 100})
        EXPECT_EQ(rules(t), QStringLiteral("-. -. -. -. -.")) << t;

    // Either flag alone brings the presets even when both texts are filled. With both flags false,
    // one text that counts as empty is enough.
    const QString a = QStringLiteral("对"), b = QStringLiteral("错"), empty;
    EXPECT_FALSE(writesTrueFalsePresets(false, false, a, b)); // a shown question keeps its texts
    EXPECT_TRUE(writesTrueFalsePresets(true, false, a, b));
    EXPECT_TRUE(writesTrueFalsePresets(false, true, a, b));
    EXPECT_TRUE(writesTrueFalsePresets(false, false, empty, b));
    EXPECT_TRUE(writesTrueFalsePresets(false, false, a, empty));
    // A single backspace character counts as no text, although the string has a length of 1.
    EXPECT_TRUE(writesTrueFalsePresets(false, false, a, QString(QChar(8))));
}

TEST(EditorRules, PointsOfAChosenTypeAndTheValueLists)
{
    const auto p = startupPoints();
    // The points are written without needless decimals: 1.0f becomes "1" and 0.5f stays "0.5".
    EXPECT_EQ(chosenTypePoints(0, p), QStringLiteral("0.5"));
    EXPECT_EQ(chosenTypePoints(1, p), QStringLiteral("1"));
    EXPECT_EQ(chosenTypePoints(8, p), QStringLiteral("2"));
    EXPECT_EQ(chosenTypePoints(14, p), QStringLiteral("2"));
    EXPECT_EQ(chosenTypePoints(15, p), QStringLiteral("5"));
    // Both 16 and -1 lie outside the 16 entries of the array, so the range has to be checked
    // before indexing; the answer is then "0".
    EXPECT_EQ(chosenTypePoints(16, p), QStringLiteral("0"));
    EXPECT_EQ(chosenTypePoints(-1, p), QStringLiteral("0"));

    EXPECT_EQ(secondsItems(), QStringLiteral("5 10 15 20 30 45 60 75 90 120 150 180 210").split(QLatin1Char(' ')));
    // The long list is checked by its length, its start and its end. It goes up by halves as far
    // as 3 and continues with 4.
    ASSERT_EQ(pointsItems().size(), 28);
    EXPECT_EQ(pointsItems().mid(0, 7), QStringLiteral("0.5 1 1.5 2 2.5 3 4").split(QLatin1Char(' ')));
    EXPECT_EQ(pointsItems().last(), QStringLiteral("25"));
    EXPECT_EQ(coinItems(), QStringLiteral("0 1 2 3 4 5 6 7 8 9 10 12 15 20").split(QLatin1Char(' ')));
}

TEST(EditorRules, FirstQuestionOfAPaper)
{
    // Level 9 is above the limit for a new question, so box 2 is expected to hold "6" and not "9".
    NewQuestion q{QStringLiteral("张三"), 9, QStringLiteral("P1"), QStringLiteral("P10001"), QDate(2024, 3, 5)};
    // The five codes go to boxes 7 to 11 in this order. The fourth is the type code: empty here,
    // it reads as type 0, and box 28 therefore gets the 0.5 points of that type.
    const std::array<QString, 5> codes = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("0201"), QString(),
                                          QStringLiteral("03")};
    const std::map<int, QString> f = asMap(firstQuestionFields(q, codes, startupPoints()));
    // The whole map is compared, so an extra field fails as surely as a missing one. Boxes 14 and
    // 20 to 23 are not among the defaults.
    const std::map<int, QString> expected = {
        {0, QStringLiteral("张三")}, {1, QStringLiteral("100")},       {2, QStringLiteral("6")},
        {3, QStringLiteral("2024-03-05")}, {4, QStringLiteral("2024-03-05")}, {5, QStringLiteral("P10001")},
        {6, QStringLiteral("10")},  {7, QStringLiteral("01")},        {8, QStringLiteral("02")},
        {9, QStringLiteral("0201")}, {10, QString()},                 {11, QStringLiteral("03")},
        {12, QStringLiteral("P1")}, {13, QString()},                  {15, QString()},
        {16, QStringLiteral("0")},  {17, QStringLiteral("0")},        {18, QString()},
        {19, QString()},            {24, QStringLiteral("90")},       {25, QStringLiteral("0")},
        {26, QStringLiteral("0")},  {27, QStringLiteral("0")},        {28, QStringLiteral("0.5")},
        {29, QString()},            {30, QString()},                  {31, QString()},
        {32, QStringLiteral("2010-01-01")}, {33, QStringLiteral("0")}, {34, QString()}};
    EXPECT_EQ(f, expected);

    // A paper of an unknown type: points "0", and the fields after the points are still filled.
    std::array<QString, 5> odd = codes;
    odd[3] = QStringLiteral("16");
    const std::map<int, QString> g = asMap(firstQuestionFields(q, odd, startupPoints()));
    EXPECT_EQ(g.at(28), QStringLiteral("0"));
    EXPECT_EQ(g.at(32), QStringLiteral("2010-01-01"));
    EXPECT_EQ(g.at(33), QStringLiteral("0"));
    // The same input with type 15 gives 5 points, which ties box 28 to the fourth code.
    odd[3] = QStringLiteral("15");
    EXPECT_EQ(asMap(firstQuestionFields(q, odd, startupPoints())).at(28), QStringLiteral("5"));
}

TEST(EditorRules, NextQuestionKeepsTypeCodesSecondsAndPoints)
{
    NewQuestion q{QStringLiteral("李四"), 3, QStringLiteral("P1"), QStringLiteral("P10006"), QDate(2024, 3, 5)};
    // The order is ten times the number passed in: "6" gives 60 in box 6. The level 3 is under the
    // limit and stays 3.
    const std::map<int, QString> f = asMap(nextQuestionFields(q, QStringLiteral("6")));
    EXPECT_EQ(f.at(6), QStringLiteral("60"));
    EXPECT_EQ(f.at(2), QStringLiteral("3"));
    EXPECT_EQ(f.at(5), QStringLiteral("P10006"));
    // A box is kept by being absent from the result: the classification codes in 7 to 11, the
    // seconds in 24 and the points in 28. An empty text here would clear it instead.
    for (int kept : {7, 8, 9, 10, 11, 24, 28})
        EXPECT_EQ(f.count(kept), 0u) << kept;
    // With 2, 5 and 6 checked above and the seven kept boxes, these 20 add up to the 30 fields
    // that a first question fills.
    for (int index : {0, 1, 3, 4, 12, 13, 15, 16, 17, 18, 19, 25, 26, 27, 29, 30, 31, 32, 33, 34})
        EXPECT_EQ(f.count(index), 1u) << index;
    EXPECT_EQ(asMap(nextQuestionFields(q, QStringLiteral("1001"))).at(6), QStringLiteral("10010"));

    EXPECT_EQ(newQuestionLevel(9), 6);
    EXPECT_EQ(newQuestionLevel(6), 6);
    EXPECT_EQ(newQuestionLevel(3), 3);
    EXPECT_EQ(newQuestionLevel(0), 0);
}

TEST(EditorRules, GoClampsToTheCountShown)
{
    struct Case {
        const char* typed;
        int total;
        bool moves;
        int target;
        const char* shown;
    };
    // A blank entry does not move and shows 1. Other text is read as a number, halves to even (2.5
    // gives 2, 3.5 gives 4), then limited to 1 up to the count: "abc" reads as 0 and becomes 1,
    // "99" becomes 5. With a count of 0 the upper limit wins and the target is 0.
    const Case cases[] = {{"", 5, false, 1, "1"},   {" ", 5, false, 1, "1"},   {"  ", 5, false, 1, "1"},
                          {"0", 5, true, 1, "1"},   {"-3", 5, true, 1, "1"},   {"2.5", 5, true, 2, "2"},
                          {"3.5", 5, true, 4, "4"}, {"3", 5, true, 3, "3"},    {"99", 5, true, 5, "5"},
                          {"abc", 5, true, 1, "1"}, {" 4 ", 5, true, 4, "4"},  {"3", 0, true, 0, "0"}};
    for (const Case& c : cases) {
        const GoStep s = goStep(QString::fromUtf8(c.typed), c.total);
        EXPECT_EQ(s.moves, c.moves) << c.typed;
        EXPECT_EQ(s.target, c.target) << c.typed;
        EXPECT_EQ(s.shown, QString::fromUtf8(c.shown)) << c.typed;
    }
}

TEST(EditorRules, OpeningScopeAndThePaperToRecount)
{
    // An ID of one blank counts as no ID, so both rounds open the whole paper.
    for (const char* id : {"", " "}) {
        const EditorScope s = editorScope(QString::fromUtf8(id), QStringLiteral("P1"), QStringLiteral("语文"));
        EXPECT_FALSE(s.singleQuestion) << id;
        EXPECT_EQ(s.caption, QStringLiteral("  《语文》"));
        EXPECT_EQ(s.values, QVariantList{QStringLiteral("P1")});
        EXPECT_FALSE(s.keysStatement.contains(QStringLiteral("P1"))); // bound, never spliced
    }
    // The apostrophe would end a quoted SQL text early, so the ID has to travel in the values and
    // stay out of the statement.
    const EditorScope one = editorScope(QStringLiteral("Q'1"), QStringLiteral("P1"), QStringLiteral("语文"));
    EXPECT_TRUE(one.singleQuestion);
    EXPECT_EQ(one.caption, QStringLiteral("  管理【单条试题记录】"));
    EXPECT_EQ(one.values, QVariantList{QStringLiteral("Q'1")});
    EXPECT_FALSE(one.keysStatement.contains(QStringLiteral("Q'1")));

    // The first paper number wins once trimmed; the second is used only when the first is empty or
    // blank.
    EXPECT_EQ(paperToRecount(QStringLiteral("P2"), QStringLiteral("P1")), QStringLiteral("P2"));
    EXPECT_EQ(paperToRecount(QStringLiteral(" P2 "), QStringLiteral("P1")), QStringLiteral("P2"));
    EXPECT_EQ(paperToRecount(QString(), QStringLiteral("P1")), QStringLiteral("P1"));
    EXPECT_EQ(paperToRecount(QStringLiteral("  "), QStringLiteral("P1")), QStringLiteral("P1"));
}

TEST(EditorRules, ClassificationListsByCodeAndByName)
{
    // The lookups read these lists from the shared app() object, each as a list of codes beside a
    // list of names in the same order. Number 1 selects LieWeiZhi, 3 LieLeiBie and 4 LieXingZhi.
    // They stay set after this test, so another test that depends on them should fill its own.
    app().LieWeiZhi = {{QStringLiteral("01"), QStringLiteral("02")}, {QStringLiteral("东部"), QStringLiteral("西部")}};
    app().LieLeiBie = {{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")},
                       {QStringLiteral("数学"), QStringLiteral("物理"), QStringLiteral("数学")}};
    app().LieXingZhi = {{QStringLiteral("2"), QStringLiteral("16")}, {QStringLiteral("单选题"), QStringLiteral("怪题")}};
    EXPECT_EQ(dropNameOfCode(1, QStringLiteral("02")), QStringLiteral("西部"));
    EXPECT_EQ(dropNameOfCode(1, QStringLiteral("2")), QString()); // codes are exact
    EXPECT_EQ(dropNameOfCode(2, QStringLiteral("01")), QString()); // not in its list
    EXPECT_EQ(dropCodeOfName(3, QStringLiteral("数学")), QStringLiteral("01")); // the first of a duplicate name
    EXPECT_EQ(dropCodeOfName(3, QStringLiteral(" 物理 ")), QStringLiteral("02"));
    EXPECT_EQ(dropCodeOfName(3, QStringLiteral("化学")), QString());
    // The name lookup returns code 16 although isKnownType refuses it: it searches the list and
    // does not judge the type.
    EXPECT_EQ(dropCodeOfName(4, QStringLiteral("怪题")), QStringLiteral("16"));
    EXPECT_EQ(dropList(4).count(), 2);
}
