/*
 * Converts between a database row and the texts of an edit form, driven by one table that gives
 * each column a kind and a default text. shownTexts passes each column through shown, storedValues
 * passes each text through stored, and both switch on the same kind. A field's index ties together
 * its table entry, its column name and its place in the bound list, so table and col enum must
 * keep the same order. newPaperTexts fills the same array for a paper that has no row yet.
 */
#include "papers/PaperFields.h"

#include "papers/PaperValues.h"
#include "platform/db/SqlValues.h"
#include "platform/text/Blanks.h"

#include <QStringList>

namespace vx::papers {
namespace {

enum class Kind {
    Text,    // trimmed both ways
    Remark,  // shown trimmed, stored as typed
    Whole,   // 32-bit whole number
    Byte,    // 0 to 255
    Date,    // a calendar date
    Flag,    // yes/no
};

// nullText is the text on screen, not a database value: once the form is stored, a Null that was
// shown as "0" is written back as the number 0.
struct Field {
    const char* column;
    Kind kind;
    const char* nullText; // shown for a Null value
};

// In field order (col::排序 ... col::下载数).
constexpr Field kFields[kPaperFieldCount] = {
    {"排序", Kind::Whole, "0"},       {"编号", Kind::Text, ""},         {"名称", Kind::Text, ""},
    {"用户号", Kind::Text, ""},       {"位置", Kind::Text, ""},         {"阶段", Kind::Text, ""},
    {"类别", Kind::Text, ""},         {"性质", Kind::Text, ""},         {"难度", Kind::Text, ""},
    {"位关联", Kind::Text, ""},       {"总题数", Kind::Whole, "0"},     {"知识题数", Kind::Whole, "0"},
    {"判断题数", Kind::Whole, "0"},   {"单选题数", Kind::Whole, "0"},   {"多选题数", Kind::Whole, "0"},
    {"填空题数", Kind::Whole, "0"},   {"解答题数", Kind::Whole, "0"},   {"备注", Kind::Remark, ""},
    {"未审题数", Kind::Whole, "0"},   {"信誉度", Kind::Byte, "1"},      {"虚拟金", Kind::Byte, "0"},
    {"审核员", Kind::Text, ""},       {"审核日期", Kind::Date, "2010-01-01"}, {"修改否", Kind::Flag, "0"},
    {"父关联", Kind::Text, ""},       {"图片题数", Kind::Whole, "0"},   {"新建日期", Kind::Date, "2010-01-01"},
    {"修改日期", Kind::Date, "2010-01-01"}, {"上传数", Kind::Whole, "0"}, {"下载数", Kind::Whole, "0"},
};

QString shown(const Field& f, const QVariant& v)
{
    const bool present = db::isPresentText(v);
    switch (f.kind) {
    case Kind::Text:
    case Kind::Remark:
        return trimBlanks(db::textOr(v));
    case Kind::Flag:
        return db::yesNo(v) ? QStringLiteral("1") : QStringLiteral("0");
    case Kind::Date: {
        if (!present)
            return QString::fromUtf8(f.nullText);
        const QDateTime d = db::toDateTime(v);
        // A text that is no date is shown as it stands; storing it then fails loudly.
        return d.isValid() ? db::dateText(d.date()) : v.toString();
    }
    case Kind::Whole:
    case Kind::Byte:
        // A number is shown without a range check; stored checks it on the way back.
        return present ? v.toString() : QString::fromUtf8(f.nullText);
    }
    return {};
}

std::optional<QVariant> stored(const Field& f, const QString& text)
{
    switch (f.kind) {
    case Kind::Text:
        return QVariant(trimBlanks(text));
    case Kind::Remark:
        // Blanks typed around a remark are kept here, although shown trims them for display.
        return QVariant(text);
    case Kind::Whole:
        // Text without a leading number counts as 0, so only a number outside the 32-bit range
        // gives no value.
        if (const auto n = wholeNumber(text))
            return QVariant(*n);
        return std::nullopt;
    case Kind::Byte:
        // 256 gives no value, and storedValues then rejects the whole row.
        if (const auto n = byteNumber(text))
            return QVariant(int(*n));
        return std::nullopt;
    case Kind::Date: {
        const QDateTime d = db::toDateTime(text);
        if (!d.isValid())
            return std::nullopt;
        return QVariant(db::dateText(d.date()));
    }
    case Kind::Flag:
        // The number is tested without rounding, so "0.4" counts as set, and "2" is stored as 1.
        return QVariant(leadingNumber(text) != 0.0 ? 1 : 0);
    }
    return std::nullopt;
}

} // namespace

// The index is not checked; callers must pass 0 to kPaperFieldCount - 1.
QString paperColumn(int field) { return QString::fromUtf8(kFields[field].column); }

QString paperColumnList()
{
    QStringList names;
    for (int i = 0; i < kPaperFieldCount; ++i)
        names << paperColumn(i);
    return names.join(QLatin1Char(','));
}

PaperTexts shownTexts(const QSqlRecord& row)
{
    PaperTexts texts;
    for (int i = 0; i < kPaperFieldCount; ++i)
        texts[i] = shown(kFields[i], db::field(row, paperColumn(i)));
    return texts;
}

std::optional<QVariantList> storedValues(const PaperTexts& texts)
{
    QVariantList values;
    for (int i = 0; i < kPaperFieldCount; ++i) {
        const auto v = stored(kFields[i], texts[i]);
        // One text that does not convert discards the whole list, so a caller never binds a partly
        // converted row.
        if (!v)
            return std::nullopt;
        values << *v;
    }
    return values;
}

PaperTexts newPaperTexts(const UserInfo& user, const QString& newId, int position, const QDate& today)
{
    PaperTexts t;
    // Dates start blank here, not with the table's default, so each of the three date fields has
    // to be filled below.
    for (int i = 0; i < kPaperFieldCount; ++i)
        t[i] = kFields[i].kind == Kind::Whole || kFields[i].kind == Kind::Byte || kFields[i].kind == Kind::Flag
                   ? QStringLiteral("0")
                   : QString();
    t[col::排序] = QString::number(position);
    t[col::编号] = newId;
    t[col::用户号] = user.用户号;
    t[col::位置] = trimBlanks(user.位置);
    t[col::阶段] = trimBlanks(user.阶段);
    t[col::类别] = trimBlanks(user.类别);
    t[col::性质] = trimBlanks(user.性质);
    t[col::难度] = trimBlanks(user.难度);
    // The cap applies only to the paper: a user of level 8 gets "6", one of level 3 gets "3".
    t[col::信誉度] = QString::number(user.信誉度 > 6 ? 6 : user.信誉度);
    // The short form is accepted because stored parses the date and rewrites it in the column's
    // format.
    t[col::审核日期] = QStringLiteral("2000-1-1");
    t[col::新建日期] = db::dateText(today);
    t[col::修改日期] = db::dateText(today);
    return t;
}

} // namespace vx::papers
