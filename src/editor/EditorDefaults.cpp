#include "editor/EditorDefaults.h"

#include "editor/EditorNumbers.h"
#include "editor/EditorTypes.h"
#include "platform/db/SqlValues.h"

#include <algorithm>
#include <cmath>

namespace vx::editor {
namespace {

// The rows of the table both fillers share, in their order, with the order (6) and
// what lies between the paper ID and the counters given by the caller.
FieldValues commonHead(const NewQuestion& q, const QString& order)
{
    const QString today = db::dateText(q.today);
    return {{0, q.userId},
            {1, QStringLiteral("100")},
            {2, QString::number(newQuestionLevel(q.userLevel))},
            {3, today},
            {4, today},
            {5, q.questionId},
            {6, order}};
}

FieldValues commonMiddle(const NewQuestion& q)
{
    return {{12, q.paperId}, {13, QString()},         {15, QString()},        {19, QString()},
            {16, QStringLiteral("0")}, {17, QStringLiteral("0")}, {18, QString()}};
}

FieldValues counters() { return {{25, QStringLiteral("0")}, {26, QStringLiteral("0")}, {27, QStringLiteral("0")}}; }

FieldValues commonTail()
{
    return {{29, QString()},
            {30, QString()},
            {31, QString()},
            {32, db::dateText(db::unsetDate().date())},
            {33, QStringLiteral("0")},
            {34, QString()}};
}

} // namespace

int newQuestionLevel(int userLevel) { return std::min(userLevel, 6); }

FieldValues firstQuestionFields(const NewQuestion& q, const std::array<QString, 5>& paperCodes,
                                const std::array<float, 16>& defaultPoints)
{
    FieldValues f = commonHead(q, QString::number(kOrderStep));
    for (int k = 0; k < 5; ++k)
        f.append({7 + k, paperCodes[static_cast<std::size_t>(k)]});
    f += commonMiddle(q);
    f.append({24, kNewQuestionSeconds});
    f += counters();
    f.append({28, chosenTypePoints(questionType(paperCodes[3]), defaultPoints)});
    f += commonTail();
    return f;
}

FieldValues nextQuestionFields(const NewQuestion& q, const QString& positionText)
{
    // The position box holds the set's own position; the clamp only keeps a stray text
    // from overflowing the conversion.
    const double order = std::clamp(std::nearbyint(leadingNumber(positionText) * kOrderStep), -1e15, 1e15);
    FieldValues f = commonHead(q, QString::number(static_cast<qint64>(order)));
    f += commonMiddle(q);
    f += counters();
    f += commonTail();
    return f;
}

} // namespace vx::editor
