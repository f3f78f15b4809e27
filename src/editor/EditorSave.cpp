/*
 * Converts what the boxes hold into what is stored: limited numbers, normalised answers, a compact
 * digest of the texts, and the choice of bound columns to write. The functions are independent and
 * keep no state.
 */
#include "editor/EditorSave.h"

#include "platform/text/Blanks.h"
#include "platform/text/TextUtils.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vx::editor {

std::optional<int> savedNumber(const QString& text, int lo, int hi)
{
    const double value = QLocale::c().toDouble(QuShuZhi(BanJiaoShuZi(text)));
    const double rounded = std::nearbyint(value); // FE_TONEAREST: halves to even
    // The test comes before the clamp, so the two kinds of excess differ: with limits 0..100,
    // "250" is stored as 100, but "9999999999" gives no value.
    if (!(rounded >= std::numeric_limits<qint32>::min() && rounded <= std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return std::clamp(static_cast<int>(rounded), lo, hi);
}

QString savedAnswer(int type, const QString& answer)
{
    // These two types keep their letter case and are not trimmed here.
    if (type == 14 || type == 15)
        return BanJiaoShuZi(answer);
    return trimBlanks(answer.toUpper());
}

QString questionDigest(const QStringList& plainTexts)
{
    QString digest = plainTexts.join(QString());
    // Blanks go before the cut, so kDigestLength counts only characters that remain. Tabs are
    // kept.
    digest.remove(QChar(0x3000)).remove(QLatin1Char(' ')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    digest.truncate(kDigestLength);
    return digest;
}

bool isBlankText(const QString& plainText) { return StripAllSpace(plainText).isEmpty(); }

bool savesBoundColumn(const QString& column, bool newRow)
{
    static const QStringList counters = {QStringLiteral("修改数"), QStringLiteral("答题数"), QStringLiteral("答对数"),
                                         QStringLiteral("上传数")};
    if (counters.contains(column))
        return false;
    // The key column is written only with a new row; an existing row keeps its key.
    return newRow || column != QStringLiteral("发表号");
}

} // namespace vx::editor
