#pragma once
// Conversions between database values and program values, one place for both engines.
// Dates are TEXT "yyyy-MM-dd HH:mm:ss" (date-only "yyyy-MM-dd" where only a date is kept);
// yes/no columns are written 1/0 and read as "<> 0"; a Null counter reads as 0.
#include <QDateTime>
#include <QVariant>

#include <optional>

class QSqlQuery;
class QSqlRecord;

namespace vx::db {

QString dateTimeText(const QDateTime& dt); // "yyyy-MM-dd HH:mm:ss"
QString dateText(const QDate& d);          // "yyyy-MM-dd"
// A stored date (text in either form, or a native date); invalid when Null or unreadable.
QDateTime toDateTime(const QVariant& v);
// The "unset" date 2010-01-01 00:00:00.
QDateTime unsetDate();

// Text presence: neither Null nor empty.
bool isPresentText(const QVariant& v);
// Presence in the "sorts after a single blank" sense: not Null, not empty and
// its first code unit above ' ' or equal to ' ' with more text after it.
bool sortsAfterBlank(const QString& s);
// Reads a text column with a default when it is not present.
QString textOr(const QVariant& v, const QString& fallback = QString());
// Reads a whole number; a Null or unreadable value gives fallback.
qint64 intOr(const QVariant& v, qint64 fallback = 0);
double realOr(const QVariant& v, double fallback = 0.0);
bool yesNo(const QVariant& v); // Null -> false, any non-zero -> true
// Strict reads of a stored number: Null gives fallback; a value that is not a finite
// number or does not fit the field (int32 after rounding half to even, float) gives no
// value, so the caller fails the whole row instead of keeping a default or a wrapped
// number.
std::optional<qint32> strictInt32(const QVariant& v, qint32 fallback);
std::optional<float> strictReal32(const QVariant& v, float fallback);

// A value of a result row by column name, without regard to case (PostgreSQL folds
// unquoted names to lower case, ASCII letters of Chinese names included).
QVariant field(const QSqlRecord& rec, const QString& name);
QVariant field(const QSqlQuery& q, const QString& name);

// A server name as PostgreSQL keeps it: the schema declares every name unquoted, so its
// ASCII letters are stored lower case (问TXT is 问txt, QQ号 is qq号). SQL text may name a
// column either way (unquoted names fold alike), but a name that travels as data (a JSON
// key, a name compared as text) must be this form, or the server matches nothing.
QString serverName(const QString& name);

} // namespace vx::db
