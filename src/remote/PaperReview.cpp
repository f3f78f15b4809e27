/*
 * Turns the number box's text into a level or price and runs the review actions as server function
 * calls. Both conversions round first and then clamp to one digit; they differ in how they treat a
 * text that is not a number. Each action puts the caller's value before its own arguments and
 * reduces the server's reply to a count or a yes/no, so a refusal and a failed call look the same
 * to the browser.
 */
#include "remote/PaperReview.h"

#include "platform/db/SqlValues.h"
#include "core/ServerCall.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

// The whole text as a number, rounded to the nearest whole (halves to even); no value
// when it is not a finite number.
std::optional<double> roundedNumber(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return std::nearbyint(v); // FE_TONEAREST: halves to even
}

// The clamp works on the double because casting one outside the int range is undefined.
int clampedDigit(double v) { return static_cast<int>(std::clamp(v, 0.0, 9.0)); }

QVariant serverTime(const QDateTime& t) { return db::dateTimeText(t); }

} // namespace

int browseRowLimit(int level) { return level >= 3 && level <= 9 ? level * 100 : 200; }

int levelFromText(const QString& text, int userLevel)
{
    // 8 asked for by a user of level 6 gives 6, and 2.5 gives 2.
    const int v = clampedDigit(roundedNumber(text).value_or(0.0));
    return std::min(v, userLevel);
}

std::optional<int> priceFromText(const QString& text)
{
    const auto v = roundedNumber(text);
    if (!v)
        return std::nullopt;
    return clampedDigit(*v);
}

int ShenHe_ShiJuan(const QString& paperId, const QDateTime& today)
{
    const auto r = callServer(QStringLiteral("SELECT * FROM ShenHe_ShiJuan(?, ?, ?::timestamp)"),
                              serverCaller() + QVariantList{paperId, serverTime(today)});
    // 0 is a valid count, so only a missing or negative value becomes -1.
    return r.hasValue() && r.value >= 0 ? static_cast<int>(r.value) : -1;
}

bool FanXiang_ShenHe(const QString& paperId, const QDateTime& today)
{
    const auto r = callServer(QStringLiteral("SELECT * FROM FanXiang_ShenHe(?, ?, ?::timestamp)"),
                              serverCaller() + QVariantList{paperId, serverTime(today)});
    // Only 1 counts as done here, while the two SheZhi calls accept any value from 0 up.
    return r.hasValue() && r.value == 1;
}

bool SheZhi_XinYuDu(const QString& paperId, int level, const QDateTime& when)
{
    const auto r = callServer(QStringLiteral("SELECT * FROM SheZhi_XinYuDu(?, ?, ?, ?::timestamp)"),
                              serverCaller() + QVariantList{paperId, level, serverTime(when)});
    return r.hasValue() && r.value >= 0;
}

bool SheZhi_XuNiJin(const QString& paperId, int price)
{
    const auto r = callServer(QStringLiteral("SELECT * FROM SheZhi_XuNiJin(?, ?, ?)"),
                              serverCaller() + QVariantList{paperId, price});
    return r.hasValue() && r.value >= 0;
}

bool DeleteRemoteShiJuan(const QString& paperId)
{
    const auto r = callServer(QStringLiteral("SELECT * FROM ShanChu_ShiJuan(?, ?)"), serverCaller() + QVariantList{paperId});
    return r.hasValue() && r.value == 1;
}

} // namespace vx
