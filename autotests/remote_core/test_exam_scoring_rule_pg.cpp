// The server scores exam answers and statistics with its own SQL copy of the program's
// rule: both are run here on one table of cases and must give the same bits.
#include "core/AnswerRules.h"
#include "core/ExamScoring.h"
#include "platform/text/NumberFormat.h"
#include "support/TestServer.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace vx;

namespace {

// A float as SQL text that reads back to the same bits.
QString realText(float v)
{
    // NaN and the infinities are written as PostgreSQL's own words, quoted and cast, so only
    // finite values reach the digit formatting below.
    if (std::isnan(v))
        return QStringLiteral("'NaN'::real");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("'Infinity'::real") : QStringLiteral("'-Infinity'::real");
    // Nine significant digits are enough to give back any float: 0.1f becomes '0.100000001'::real,
    // and reading that yields 0.1f again. Fewer digits could land on a neighbouring float and
    // blame the scoring for a difference made here. Widening to double is exact.
    return QStringLiteral("'%1'::real").arg(QString::number(static_cast<double>(v), 'g', 9));
}

// Runs a statement that yields one real. A missing or Null result is recorded as a failure with
// the SQL text but does not stop the test: the caller then goes on with 0.
float serverReal(const QString& sql, const QVariantList& values = {})
{
    const QVariant v = test::serverScalar(sql, values);
    EXPECT_TRUE(v.isValid() && !v.isNull()) << sql.toStdString();
    return v.toFloat();
}

// NaN never equals itself, so two NaNs are accepted before the plain comparison. NaN against a
// number still fails, and no tolerance is allowed.
bool sameBits(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

} // namespace

// Each case goes through each type, once with the question present and once with it gone: 41
// cases, 9 types and 2 states make 738 comparisons. Expectations inside the loops are not fatal,
// so one run lists all the mismatches.
TEST(ExamScoringRule, TheServersAnswerPointsAreTheProgramsOnEveryCase)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* correct;
        const char* given;
        // Both are floats, as the server takes both as real; a case such as 0.3333f therefore
        // starts from the same rounded value on the two sides.
        float points, perOption;
    };
    // No expected points stand here, because the test only asks for agreement. A new case needs no
    // worked-out result, but a mistake made alike on both sides would not show.
    const Case cases[] = {
        // The rule's table and its edges.
        {"ABCD", "AB", 2, 0.5f},      {"ABCD", "ABC", 2, 1},      {"ABCD", "ABE", 2, 0.5f},     {" AB ", "AB", 3, 0.5f},
        {"AB", "  AB", 3, 0.5f},      {"AB", "AB", 0, 0.5f},      {"AB", "AB", -1, 0.5f},       {"ABCD", "A", 0, 3},
        {"ABCD", "AB", 2, 0},         {"ABCD", "AB", 2, -0.5f},   {"AB", "AB", 3, 0},           {"ABCDEF", "ABCDEF", 4, 0.5f},
        {"ABCD", "", 2, 0.5f},        {" ", "", 2.5f, 0.5f},      {"ABCDE", "ABCDEA", 2, 0.5f}, {"ABC", "a", 2, 0.5f},
        {"AB", "AA", 2, 0.5f},        {"AB", "BA", 3, 0.5f},      {"ABCD", "ABC", 2, 0.3333f},  {"ABCDE", "ABCD", 1.5f, 0.25f},
        {"ABCD", "A", 2, 0.3125f},    {"ABCD", "A", 2, 0.0625f},  {"ABCD", "A", 2, 0.0025f},    {"ABCD", "AB", 2, 0.0015f},
        {"ABCDE", "ABC", 9, 0.1f},    {"ABCDE", "ABCDE", 7, 0.7f}, {"ABCDE", "ABCD", 7, 1.1f},  {"AB", "A B", 2, 0.5f},
        // Values no honest category holds: the same answer all the same.
        {"ABCD", "AB", nan, 0.5f},    {"ABCD", "AB", 2, nan},     {"ABCD", "AB", inf, 0.5f},    {"ABCD", "AB", -inf, 0.5f},
        {"ABCD", "AB", 2, inf},       {"ABCD", "ABCD", 2, 3e38f}, {"ABCD", "ABC", 3e38f, 3e38f}, {"ABCD", "A", 1e-40f, 1e-41f},
        // Nothing answered earns nothing, also where the question's answer is empty too.
        {"", "", 2, 0.5f},            {"", " ", 2, 0.5f},         {" ", " ", 2, 0.5f},          {"A", " A", 2, 0.5f},
        {"\t", "\t", 2, 0.5f},
    };
    // The letters of a case need not make sense for a type: the two rules must agree on such pairs
    // too, so the types are not matched to the cases.
    const int types[] = {0, 1, 2, 7, 8, 11, 13, 14, 15};
    int compared = 0;
    for (const Case& c : cases)
        for (const int type : types)
            for (const bool present : {true, false}) {
                const QString correct = QString::fromLatin1(c.correct);
                const QString given = QString::fromLatin1(c.given);
                // The program takes the points as a double, which holds the float exactly, and its
                // result is narrowed to float before it is compared with the server's real.
                const float program = static_cast<float>(
                    scoreExamAnswer(type, correct, given, static_cast<double>(c.points), c.perOption, present).points);
                // The two reals are written into the statement through realText, which also covers
                // NaN and the infinities; the texts and the flag are bound. The type travels as
                // text.
                const float server = serverReal(
                    QStringLiteral("SELECT vx_answer_points(?, ?, ?, %1, %2, ?)").arg(realText(c.points), realText(c.perOption)),
                    {QString::number(type), correct, given, present});
                EXPECT_TRUE(sameBits(program, server))
                    << c.correct << " / " << c.given << " type " << type << " points " << c.points << " per option "
                    << c.perOption << (present ? "" : " (question gone)") << ": program " << program << ", server "
                    << server;
                ++compared;
            }
    // Guards the loops themselves: a skipped combination would otherwise pass unnoticed.
    EXPECT_EQ(compared, int(std::size(cases) * std::size(types) * 2));
}

// The rounding of points and percentages: the program's "0.00"/"0.000" formats against
// the server's, on values near halves and on random floats, in one statement each.
TEST(ExamScoringRule, TheServerRoundsAsTheProgramsFormats)
{
    // The seed is fixed, so every run draws the same values and a mismatch can be repeated.
    QRandomGenerator random(20261217);
    // 0.125f is an exact half at two places, where rounding up gives 0.13 and rounding to even
    // 0.12. 1.005f really lies just below 1.005, so rounding the stored value gives 1.00 and
    // rounding its short decimal text 1.01. Both sides must choose alike.
    std::vector<float> values{0.0025f, 0.0015f, 0.0005f, 1.005f, 2.675f, 0.125f, 66.665f, 99.995f, -1.005f, 1e-40f, 3e38f,
                              12345.675f, 0.1f, 1.0f / 3.0f, 200.0f / 3.0f};
    for (int i = 0; i < 400; ++i) {
        values.push_back(static_cast<float>(random.bounded(100000)) / 1000.0f);           // three-decimal steps
        values.push_back(static_cast<float>(random.generateDouble() * 200.0));            // anything
        // Steps of 0.005 from 0.005 to 100: a draw of 2 gives 0.015, a half at two places, while a
        // draw of 1 gives 0.01.
        values.push_back(static_cast<float>(random.bounded(20000)) / 200.0f + 0.005f);    // near halves
    }
    for (const int places : {2, 3}) {
        QStringList literals;
        for (const float v : values)
            literals << realText(v);
        // ORDER BY n keeps the results in array order, so piece i belongs to values[i]; without it
        // string_agg promises no order. Going through float8 gives the text enough digits to
        // restore the real.
        const QString sql = QStringLiteral("SELECT string_agg(vx_round_real(v, %1)::float8::text, ' ' ORDER BY n)"
                                           " FROM unnest(ARRAY[%2]) WITH ORDINALITY AS u(v, n)")
                                .arg(places)
                                .arg(literals.join(QLatin1Char(',')));
        const QStringList server = test::serverScalar(sql).toString().split(QLatin1Char(' '));
        // string_agg leaves out Nulls, so a value the server could not round would shorten the
        // list and shift the rest. The test stops here before it indexes into it.
        ASSERT_EQ(server.size(), qsizetype(values.size()));
        for (size_t i = 0; i < values.size(); ++i) {
            // The program's rounding is a text, so it is read back as a float to be compared with
            // the server's number.
            const float program = formatFixed(values[i], places).toFloat();
            const float fromServer = static_cast<float>(server[qsizetype(i)].toDouble());
            EXPECT_TRUE(sameBits(program, fromServer))
                << values[i] << " to " << places << " places: program " << program << ", server " << fromServer;
        }
    }
}

// The statistics of a set of rows: counts, sums in 顺序号 order, the percentage. The
// rows' answers mix right, wrong and unanswered ones, against right answers that are
// letters, a typed text, empty or blank: each row is judged by the program's rule.
TEST(ExamScoringRule, TheServersStatisticsAreTheProgramsExamScore)
{
    // The random suffix keeps this run's rows apart from those of other runs in the same database.
    // The answers below use a fixed seed instead, so the table's content is the same each time.
    const QString category = QStringLiteral("规则考类%1").arg(QRandomGenerator::global()->bounded(1u << 24));
    const QString examinee = QStringLiteral("R1");
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 考生表 (考类, 考试人) VALUES (?, ?)"), {category, examinee}));
    QRandomGenerator random(7);
    ExamScore program;
    const char* const codes[] = {"0", "1", "3", "8", "12", "14", "15", "99"};
    const char* const corrects[] = {"A", "AB", "答1", "", " "};
    const char* const answers[] = {"A", "B", "AB", "答1", "", " "};
    int unansweredWithEmptyAnswer = 0;
    for (int n = 1; n <= 90; ++n) {
        const QString code = QString::fromLatin1(codes[random.bounded(8)]);
        // Points are eighths from 0.125 to 5, for example 13 / 8 = 1.625. They are exact in
        // binary, so the possible total, at most 450, gathers no rounding error.
        const float points = static_cast<float>(random.bounded(1, 41)) / 8.0f;
        const QString correct = QString::fromUtf8(corrects[random.bounded(5)]);
        const QString answer = QString::fromUtf8(answers[random.bounded(6)]);
        const float earned = static_cast<float>(scoreExamAnswer(testTypeCode(code), correct, answer, points, 0.5f, true).points);
        const ExamRowResult row = examRowResult(code, correct, answer, points, earned);
        // Counts and points agree: a row counted right earned its points, an unanswered one nothing.
        EXPECT_EQ(row.right, earned == points && answer == correct && !answer.trimmed().isEmpty()) << n;
        // Empty against empty and blank against blank match as text yet must not count as right.
        // Two of the 30 answer pairs do this, about 6 of 90 rows, and the check after the loop
        // makes sure some were drawn.
        if (answer.trimmed().isEmpty() && answer == correct)
            ++unansweredWithEmptyAnswer;
        // Rows are added in the order of n, which is also stored as 顺序号, because a float sum can
        // depend on the order of its terms.
        program.add(row);
        ASSERT_TRUE(test::serverExec(
            QStringLiteral("INSERT INTO 考题库 (考类, 考试人, 发表号, 性质, 正确答案, 考试回答, 得分数, 考试得分, 顺序号)"
                           " VALUES (?, ?, 'q', ?, ?, ?, %1, %2, ?)")
                .arg(realText(points), realText(earned)),
            {category, examinee, code, correct, answer, n}));
    }
    EXPECT_GT(unansweredWithEmptyAnswer, 0) << "the table holds unanswered rows whose right answer is empty";
    // Comes after the last add and before the totals and the percentage are read.
    program.finish();
    // The columns are 2 totals, 6 pairs of count and right, and 3 reals, 17 in all. concat_ws
    // skips Nulls, so a Null column shows up as a wrong size below.
    const QString server =
        test::serverScalar(QStringLiteral("SELECT concat_ws(',', 总题数, 总对数, 知识题数, 知识对数, 判断题数, 判断对数, 单选题数, 单选对数,"
                                          " 多选题数, 多选对数, 填空题数, 填空对数, 解答题数, 解答对数, 总题分::float8, 综合得分::float8,"
                                          " 百分分::float8) FROM vx_exam_statistics(?, ?)"),
                           {category, examinee})
            .toString();
    // The kinds are appended by index, so the order of the pairs in the SELECT above has to follow
    // the program's kind index.
    QStringList expected{QString::number(program.count), QString::number(program.right)};
    for (size_t k = 0; k < kExamKinds; ++k)
        expected << QString::number(program.kindCount[k]) << QString::number(program.kindRight[k]);
    const QStringList got = server.split(QLatin1Char(','));
    ASSERT_EQ(got.size(), 17) << server.toStdString();
    EXPECT_EQ(got.mid(0, 14), expected);
    EXPECT_EQ(static_cast<float>(got[14].toDouble()), program.possible);
    EXPECT_EQ(static_cast<float>(got[15].toDouble()), program.earned);
    EXPECT_EQ(static_cast<float>(got[16].toDouble()), program.percentage);
    // Both deletes go by the random category, so rows of other categories stay.
    test::serverExec(QStringLiteral("DELETE FROM 考题库 WHERE 考类 = ?"), {category});
    test::serverExec(QStringLiteral("DELETE FROM 考生表 WHERE 考类 = ?"), {category});
}
