/*
 * Describes each kind by a range of type codes and builds the SQL condition and the failure
 * message from that table.
 */
#include "mocktest/TestKinds.h"

namespace vx {
namespace {

struct Kind {
    int firstType, lastType;
    const char* name;
};
// Both ends are included. Ranges must not overlap, or one question could be drawn under two kinds.
// The callers' kind indexes this table unchecked, so it must be 0 to 3.
constexpr Kind kKinds[kKindCount] = {{1, 7, "单选题"}, {8, 13, "多选题"}, {14, 14, "填空题"}, {15, 15, "解答题"}};

} // namespace

QString kindTypeCondition(int kind)
{
    const Kind& k = kKinds[kind];
    QString out;
    for (int t = k.firstType; t <= k.lastType; ++t) {
        if (!out.isEmpty())
            out += QStringLiteral(" or ");
        out += QStringLiteral("性质 = '%1'").arg(t);
    }
    return out;
}

bool kindHasSeveralTypes(int kind) { return kKinds[kind].firstType != kKinds[kind].lastType; }

QString kindDrawFailedMessage(int kind)
{
    return QStringLiteral("生成模拟考试试卷（") + QString::fromUtf8(kKinds[kind].name) + QStringLiteral("）时出现异常！");
}

} // namespace vx
