/*
 * Loads the five lookup tables into the code and name lists held by app() and answers index and
 * name queries on them. loadAllLookupLists sizes and fills the lists over one connection. After
 * that the SuoYin functions and lookupNames work on memory alone, while the MingCheng functions
 * query the table at each call and so also find disabled rows. The order of listTables() ties
 * these together: the pointer arrays and the fixed positions used further down must follow it.
 */
#include "core/MekLieBiao5ID.h"

#include "platform/text/Blanks.h"
#include "core/LocalDatabase.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"

namespace vx {

const QStringList& listTables()
{
    static const QStringList tables = {QStringLiteral("列位置"), QStringLiteral("列阶段"), QStringLiteral("列类别"),
                                       QStringLiteral("列性质"), QStringLiteral("列难度")};
    return tables;
}

namespace {

// A table name cannot be bound as a parameter, so JiShu_LieBiao and DuRu_LieBiao test theirs here,
// by exact match, before it is spliced into the SQL.
bool isListTable(const QString& table) { return listTables().contains(table); }

// Compares codes exactly, without trimming, and returns the first match. A list holding only its
// empty placeholder entry gives 0 for an empty code, not -1.
int indexOfCode(const LookupList& list, const QString& code)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.codes.at(i) == code)
            return i;
    return -1;
}

int indexOfName(const LookupList& list, const QString& name)
{
    const QString wanted = trimBlanks(name);
    // The second bound keeps at() in range should names be shorter than the count.
    for (int i = 0; i < list.count() && i < list.names.size(); ++i)
        if (trimBlanks(list.names.at(i)) == wanted)
            return i;
    return -1;
}

// The display name of a code read straight from the table, enabled or not:
// the name, one blank for a row without a usable name, empty when there is no such row.
QString nameFromTable(const QString& table, const QString& code)
{
    const auto v = db::scalar(app().CnnLocal, QStringLiteral("Select 名称 From %1 Where ( 编号 = ? ) LIMIT 1").arg(table),
                              {code});
    // No value gives an empty text, which callers can tell from the single blank of a row that
    // exists without a usable name.
    if (!v)
        return {};
    const QString name = v->isNull() ? QString() : v->toString();
    return db::sortsAfterBlank(name) ? name : QStringLiteral(" ");
}

} // namespace

namespace {

int countEnabled(db::DbConnection& conn, const QString& table)
{
    const auto n = db::scalar(conn, QStringLiteral("Select Count(*) From %1 Where ( 用否 <> 0 )").arg(table));
    // A query without a result counts as 0, so a caller cannot tell a failed read from a table
    // with no enabled rows.
    return n ? static_cast<int>(db::intOr(*n, 0)) : 0;
}

// Writes into the slots the caller has already allocated and never resizes them; a code and its
// name share one index.
bool loadEnabled(db::DbConnection& conn, const QString& table, LookupList& list)
{
    int loaded = 0;
    // 编号 breaks ties of 排序 so that equal orders load the same way every time.
    const bool read = db::forEachRow(
        conn, QStringLiteral("Select 编号, 名称 From %1 Where ( 用否 <> 0 ) Order By 排序, 编号").arg(table), {},
        [&](const QSqlQuery& q) {
            if (loaded == list.count())
                return true; // the list holds as many entries as were counted
            const QVariant code = q.value(0);
            if (code.isNull())
                return false; // a Null code fails the load; the entries before it stay
            list.codes[loaded] = code.toString();
            list.names[loaded] = db::textOr(q.value(1));
            ++loaded;
            return true;
        });
    // Too few rows is a failure as well: with three slots and two rows, loaded ends at 2 and the
    // third slot keeps its former content.
    return read && loaded == list.count();
}

} // namespace

int JiShu_LieBiao(const QString& databaseFile, const QString& table, const QString& password)
{
    db::DbConnection conn(localConnectionString(databaseFile, password));
    // The name is tested first, so an unknown table returns 0 without opening the database.
    return isListTable(table) && conn.open() ? countEnabled(conn, table) : 0;
}

bool DuRu_LieBiao(const QString& databaseFile, const QString& table, const QString& password, LookupList& list)
{
    db::DbConnection conn(localConnectionString(databaseFile, password));
    return isListTable(table) && conn.open() && loadEnabled(conn, table, list);
}

void loadAllLookupLists()
{
    AppState& s = app();
    const QStringList& tables = listTables();
    LookupList* lists[] = {&s.LieWeiZhi, &s.LieJieDuan, &s.LieLeiBie, &s.LieXingZhi, &s.LieNanDu};
    // One connection for all five lists: the start-up pays for one open, not ten.
    db::DbConnection conn(localConnectionString(s.ShuJuKuWenJian, s.ShuJuKuMiMa));
    const bool open = conn.open();
    // All counts are taken first, because each list must have its size before loadEnabled fills
    // it.
    int counts[5];
    for (int i = 0; i < 5; ++i)
        counts[i] = open ? countEnabled(conn, tables[i]) : 0;
    // The result of loadEnabled is not needed here: a table counted as 0 gets n = 1, loads no row
    // and returns false, yet its one empty entry is the wanted state.
    for (int i = 0; i < 5; ++i) {
        // A list that is empty or cannot be read still holds one empty entry.
        const int n = std::max(counts[i], 1);
        lists[i]->codes = QStringList(n, QString());
        lists[i]->names = QStringList(n, QString());
        if (open)
            loadEnabled(conn, tables[i], *lists[i]);
    }
}

int SuoYin_WeiZhiBianHao(const QString& code) { return indexOfCode(app().LieWeiZhi, code); }
int SuoYin_JieDuanBianHao(const QString& code) { return indexOfCode(app().LieJieDuan, code); }
int SuoYin_LeiBieBianHao(const QString& code) { return indexOfCode(app().LieLeiBie, code); }
int SuoYin_XingZhiBianHao(const QString& code) { return indexOfCode(app().LieXingZhi, code); }
int SuoYin_NanDuBianHao(const QString& code) { return indexOfCode(app().LieNanDu, code); }
int SuoYin_WeiZhiMingCheng(const QString& name) { return indexOfName(app().LieWeiZhi, name); }
int SuoYin_JieDuanMingCheng(const QString& name) { return indexOfName(app().LieJieDuan, name); }
int SuoYin_LeiBieMingCheng(const QString& name) { return indexOfName(app().LieLeiBie, name); }
int SuoYin_XingZhiMingCheng(const QString& name) { return indexOfName(app().LieXingZhi, name); }
int SuoYin_NanDuMingCheng(const QString& name) { return indexOfName(app().LieNanDu, name); }

std::array<QString, 5> lookupNames(const std::array<QString, 5>& codes)
{
    const AppState& s = app();
    const LookupList* lists[5] = {&s.LieWeiZhi, &s.LieJieDuan, &s.LieLeiBie, &s.LieXingZhi, &s.LieNanDu};
    const int found[5] = {SuoYin_WeiZhiBianHao(codes[0]), SuoYin_JieDuanBianHao(codes[1]), SuoYin_LeiBieBianHao(codes[2]),
                          SuoYin_XingZhiBianHao(codes[3]), SuoYin_NanDuBianHao(codes[4])};
    std::array<QString, 5> names;
    // An index of -1, or one beyond the names, leaves the default empty string: codes found at 2,
    // -1, 0, 1, 4 leave only names[1] empty.
    for (std::size_t i = 0; i < 5; ++i) {
        const QStringList& n = lists[i]->names;
        if (found[i] >= 0 && found[i] < n.size())
            names[i] = n.at(found[i]);
    }
    return names;
}

QString MingCheng_WeiZhi(const QString& code) { return nameFromTable(listTables().at(0), code); }
QString MingCheng_JieDuan(const QString& code) { return nameFromTable(listTables().at(1), code); }
QString MingCheng_LeiBie(const QString& code) { return nameFromTable(listTables().at(2), code); }
QString MingCheng_XingZhi(const QString& code) { return nameFromTable(listTables().at(3), code); }
QString MingCheng_NanDu(const QString& code) { return nameFromTable(listTables().at(4), code); }

} // namespace vx
