/*
 * Turns column values into program values, and dates into text. The lenient number readers give
 * the fallback for Null and for unreadable values alike, while the strict ones keep the two apart.
 * Columns are found by name through field, and a missing column yields an invalid variant, which
 * the readers treat like Null.
 */
#include "platform/db/SqlValues.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <limits>

namespace vx::db {

QString dateTimeText(const QDateTime& dt) { return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
QString dateText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QDateTime unsetDate() { return QDateTime(QDate(2010, 1, 1), QTime(0, 0, 0)); }

QDateTime toDateTime(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0, 0));
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
        return {};
    static const char* const formats[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss",
                                          "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd", "yyyy-M-d H:m:s", "yyyy-M-d"};
    // Each pattern must fit the whole text: "2024-3-5" fails the zero-padded ones and is read by
    // "yyyy-M-d" as midnight of that day.
    for (const char* f : formats) {
        const QDateTime dt = QDateTime::fromString(s, QLatin1String(f));
        if (dt.isValid())
            return dt;
        const QDate d = QDate::fromString(s, QLatin1String(f));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0, 0));
    }
    // Last resort for ISO text the patterns do not cover, such as "2024-03-05T10:00:00Z"; if this
    // fails too, the result is invalid.
    const QDateTime iso = QDateTime::fromString(s, Qt::ISODate);
    return iso;
}

bool isPresentText(const QVariant& v) { return !v.isNull() && v.isValid() && !v.toString().isEmpty(); }

bool sortsAfterBlank(const QString& s) { return QString::compare(s, QStringLiteral(" "), Qt::CaseSensitive) > 0; }

QString textOr(const QVariant& v, const QString& fallback) { return isPresentText(v) ? v.toString() : fallback; }

qint64 intOr(const QVariant& v, qint64 fallback)
{
    if (v.isNull() || !v.isValid())
        return fallback;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (ok)
        return n;
    // Text such as "3.7" is no whole number, so it is read as a double and cut towards zero, to 3.
    const double d = v.toDouble(&ok);
    return ok ? static_cast<qint64>(d) : fallback;
}

double realOr(const QVariant& v, double fallback)
{
    if (v.isNull() || !v.isValid())
        return fallback;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : fallback;
}

bool yesNo(const QVariant& v) { return !v.isNull() && v.isValid() && v.toLongLong() != 0; }

QVariant field(const QSqlRecord& rec, const QString& name)
{
    const int i = rec.indexOf(name);
    if (i >= 0)
        return rec.value(i);
    // indexOf ignores ASCII case already; this covers drivers that do not.
    for (int k = 0; k < rec.count(); ++k)
        if (rec.fieldName(k).compare(name, Qt::CaseInsensitive) == 0)
            return rec.value(k);
    return {};
}

QVariant field(const QSqlQuery& q, const QString& name) { return field(q.record(), name); }

QString serverName(const QString& name)
{
    QString folded = name;
    // Only A to Z change; toLower would also alter letters such as 'É'.
    for (QChar& c : folded)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return folded;
}

std::optional<qint32> strictInt32(const QVariant& v, qint32 fallback)
{
    if (v.isNull() || !v.isValid())
        return fallback;
    bool ok = false;
    double d = v.toDouble(&ok);
    // Text such as "nan" can convert successfully, and NaN would pass the range test below, since
    // comparisons with it are false.
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    // Rounding comes before the range test: 2147483647.4 becomes 2147483647 and fits, while
    // 2147483647.5 becomes 2147483648 and is refused. Ties go to the even neighbour, so 2.5 gives
    // 2.
    d = std::nearbyint(d);
    if (d < std::numeric_limits<qint32>::min() || d > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(d);
}

std::optional<float> strictReal32(const QVariant& v, float fallback)
{
    if (v.isNull() || !v.isValid())
        return fallback;
    bool ok = false;
    const double d = v.toDouble(&ok);
    // The range is tested as a double, because casting one beyond float's range is undefined.
    if (!ok || !std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(d);
}

} // namespace vx::db
