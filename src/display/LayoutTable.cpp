/*
 * Maps a type code to a layout family and finds the layout block for that family, screen class and
 * picture flag. The blocks come from a comma-separated table in the program's resources, parsed in
 * full on the first lookup and kept in a static map. The family names tie the two halves together:
 * the parser turns the names in the table back into enum values through layoutFamilyName().
 */
#include "display/LayoutTable.h"

#include "display/ScreenClass.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <map>
#include <tuple>

namespace vx {

LayoutFamily layoutFamilyOf(int typeCode)
{
    switch (typeCode) {
    case 2: case 8: return LayoutFamily::Column;
    case 1: case 3: case 9: return LayoutFamily::Grid;
    case 4: case 6: case 10: case 12: return LayoutFamily::PictureFirst;
    case 5: case 7: case 11: case 13: return LayoutFamily::PictureFirstNoE;
    default: return LayoutFamily::Stem;
    }
}

const char* layoutFamilyName(LayoutFamily family)
{
    switch (family) {
    case LayoutFamily::Column: return "column";
    case LayoutFamily::Grid: return "grid";
    case LayoutFamily::PictureFirst: return "picture";
    case LayoutFamily::PictureFirstNoE: return "picture_no_e";
    case LayoutFamily::Stem: return "stem";
    }
    return "stem";
}

QString layoutTableText()
{
    QFile f(QStringLiteral(":/layout/layout_tables.csv"));
    // A resource that does not open gives an empty text, which parseTable() turns into an empty
    // map.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

namespace {

using MemberKey = std::tuple<int, int, bool>; // family, class, picture flag

std::map<MemberKey, BuJuBlock> parseTable()
{
    // The file is compiled in and checked by the tests, so a cell that does not read
    // is a build fault: it is left 0 rather than making a layout call fail.
    std::map<MemberKey, BuJuBlock> members;
    const QStringList lines = layoutTableText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return members;
    // Columns are found by header name, so their order in the table is free.
    const QStringList header = lines.first().trimmed().split(QLatin1Char(','));
    QHash<QString, int> column;
    for (int i = 0; i < header.size(); ++i)
        column.insert(header[i].trimmed(), i);

    QHash<QString, int> familyByName;
    for (LayoutFamily f : {LayoutFamily::Column, LayoutFamily::Grid, LayoutFamily::PictureFirst,
                           LayoutFamily::PictureFirstNoE, LayoutFamily::Stem})
        familyByName.insert(QString::fromLatin1(layoutFamilyName(f)), static_cast<int>(f));

    for (int r = 1; r < lines.size(); ++r) {
        const QStringList cells = lines[r].trimmed().split(QLatin1Char(','));
        auto cell = [&](const QString& name) -> QString {
            const int i = column.value(name, -1);
            // A name missing from the header, or a row that ends early, reads as an empty text: 0
            // for numbers, false for flags.
            return (i >= 0 && i < cells.size()) ? cells[i].trimmed() : QString();
        };
        BuJuBlock block;
        forEachBuJuField(block, [&](const char* name, auto& field) {
            const QString text = cell(QString::fromLatin1(name));
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, bool>)
                field = (text == QLatin1String("yes"));
            else
                field = text.toInt();
        });
        // An unknown family name becomes -1, which no enum value equals, so layoutMember() cannot
        // find that row.
        const MemberKey key{familyByName.value(cell(QStringLiteral("family")), -1), cell(QStringLiteral("class")).toInt(),
                            cell(QStringLiteral("picture")) == QLatin1String("yes")};
        // When two rows share a key, the later one wins.
        members[key] = block;
    }
    return members;
}

} // namespace

const BuJuBlock* layoutMember(LayoutFamily family, int screenClass, bool hasPicture)
{
    // The map does not change after this, so the returned pointers stay valid while the program
    // runs.
    static const std::map<MemberKey, BuJuBlock> members = parseTable();
    if (!findScreenClass(screenClass))
        return nullptr;
    const auto it = members.find(MemberKey{static_cast<int>(family), screenClass, hasPicture});
    return it == members.end() ? nullptr : &it->second;
}

} // namespace vx
