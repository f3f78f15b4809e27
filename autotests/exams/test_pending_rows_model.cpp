// The grids' pending changes: what a batch holds after edits, additions and deletions,
// and that a changed key still names the row as it was read.
#include "core/MekSqlKaoShiGrid.h"
#include "exams/PendingRowsModel.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Texts in the failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace vx {
namespace {


// Edits a small PendingRowsModel through the ordinary item model calls and compares the batch it
// would send with an expected text. The batch is turned into compact JSON, where QJsonObject keeps
// its keys sorted, so the text does not depend on the order of the edits. Each case starts from a
// model newly made by loaded(), so no change carries over to the next. The last test covers
// gridText, which turns stored values into cell texts.
QString json(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

// Gives two rows keyed A and B. Column 1 is the key that names a row in the batch, and column 0 is
// read-only. The second password is a null text, as for an empty field.
std::unique_ptr<PendingRowsModel> loaded()
{
    auto m = std::make_unique<PendingRowsModel>(
        QStringList{QStringLiteral("主键"), QStringLiteral("考类"), QStringLiteral("密码")}, 1, QSet<int>{0});
    m->load({{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("x")},
            {QStringLiteral("2"), QStringLiteral("B"), QString()}});
    return m;
}

TEST(PendingRowsModel, BatchHoldsDeletesUpdatesByKeyAsReadAndInserts)
{
    struct Case {
        const char* name;
        std::function<void(PendingRowsModel&)> edit;
        const char* expected;
    };
    // An update names its row by the key as read, so renaming A to A2 still yields "A" as the row
    // and A2 as a new value. Inserts carry null for cells left empty and omit the read-only
    // column.
    const Case cases[] = {
        {"nothing", [](PendingRowsModel&) {}, R"({"delete":[],"insert":[],"update":[]})"},
        {"same text is no change",
         [](PendingRowsModel& m) { m.setData(m.index(0, 2), QStringLiteral("x"), Qt::EditRole); },
         R"({"delete":[],"insert":[],"update":[]})"},
        {"renamed key",
         [](PendingRowsModel& m) { m.setData(m.index(0, 1), QStringLiteral("A2"), Qt::EditRole); },
         R"({"delete":[],"insert":[],"update":[["A",{"考类":"A2"}]]})"},
        {"only the edited cells of each row",
         [](PendingRowsModel& m) {
             // The second row is edited first, yet the batch lists A before B: updates follow the
             // rows, not the order of editing.
             m.setData(m.index(1, 2), QStringLiteral("y"), Qt::EditRole);
             m.setData(m.index(0, 2), QStringLiteral("z"), Qt::EditRole);
             m.setData(m.index(0, 1), QStringLiteral("A3"), Qt::EditRole);
         },
         R"({"delete":[],"insert":[],"update":[["A",{"密码":"z","考类":"A3"}],["B",{"密码":"y"}]]})"},
        {"emptied text is null",
         [](PendingRowsModel& m) { m.setData(m.index(0, 2), QString(), Qt::EditRole); },
         R"({"delete":[],"insert":[],"update":[["A",{"密码":null}]]})"},
        {"read-only column refused",
         [](PendingRowsModel& m) { EXPECT_FALSE(m.setData(m.index(0, 0), QStringLiteral("9"), Qt::EditRole)); },
         R"({"delete":[],"insert":[],"update":[]})"},
        {"new row then delete of a read one",
         [](PendingRowsModel& m) {
             // The new row has index 2 and slides to 1 when row 0 is removed; its text must
             // survive that move and still be sent as an insert.
             const int r = m.appendEmptyRow();
             m.setData(m.index(r, 1), QStringLiteral("C"), Qt::EditRole);
             m.removeRowAt(0);
         },
         R"({"delete":["A"],"insert":[{"密码":null,"考类":"C"}],"update":[]})"},
        {"new row removed again leaves nothing",
         [](PendingRowsModel& m) { m.removeRowAt(m.appendEmptyRow()); },
         R"({"delete":[],"insert":[],"update":[]})"},
    };
    for (const Case& c : cases) {
        const auto model = loaded();
        PendingRowsModel& m = *model;
        c.edit(m);
        EXPECT_EQ(json(m.pendingChanges()), QString::fromUtf8(c.expected)) << c.name;
        // The quick test must agree with the batch: false exactly when all three lists are empty,
        // also after a change that was undone.
        EXPECT_EQ(m.hasPending(), json(m.pendingChanges()) != QStringLiteral(R"({"delete":[],"insert":[],"update":[]})"))
            << c.name;
    }
}

TEST(PendingRowsModel, LoadForgetsPendingChangesAndFlagsFollowReadOnlyColumns)
{
    const auto model = loaded();
    PendingRowsModel& m = *model;
    // An addition and a deletion are both left pending, so that load() has something of each kind
    // to forget.
    m.appendEmptyRow();
    m.removeRowAt(0);
    m.load({{QStringLiteral("3"), QStringLiteral("Z"), QString()}});
    EXPECT_FALSE(m.hasPending());
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_FALSE(m.flags(m.index(0, 0)).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(m.flags(m.index(0, 1)).testFlag(Qt::ItemIsEditable));
    EXPECT_EQ(m.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("考类"));
}

TEST(ExamGridText, ValuesAsTheGridShowsThem)
{
    // A null value of type int must give a null text and not "0", which would look like a stored
    // number.
    EXPECT_TRUE(gridText(QVariant(QMetaType::fromType<int>())).isNull());
    EXPECT_EQ(gridText(QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30))), QStringLiteral("2026-03-04 10:20:30"));
    EXPECT_EQ(gridText(true), QStringLiteral("true"));
    // 0.5 is exact in binary, so the text shows no rounding digits from widening the float.
    EXPECT_EQ(gridText(0.5f), QStringLiteral("0.5"));
    EXPECT_EQ(gridText(90), QStringLiteral("90"));
}

} // namespace
} // namespace vx
