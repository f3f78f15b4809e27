// The compiled-in layout tables: complete, and consistent with the rules by which
// most members follow from a few given values (a second, independent derivation
// that catches copying errors in the table file).
#include "display/LayoutTable.h"
#include "display/ScreenClass.h"
#include "layout_test_fields.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>

using namespace vx;
using vx::test::buJuField;

namespace {

// The class codes that have rows in the tables. They are not consecutive (4, for example, has no
// member), so the loops below walk this list and not a range of numbers.
const int kClasses[] = {1, 2, 3, 6, 8, 10, 12};
// The two lists split the families by the rule that derives their values: these three follow from
// their class-1 member, the two picture-first ones from the caption-line rule. A new family has to
// join one of the lists, and also the loops that spell out all five.
const LayoutFamily kTextFirst[] = {LayoutFamily::Column, LayoutFamily::Grid, LayoutFamily::Stem};
const LayoutFamily kPictureFirst[] = {LayoutFamily::PictureFirst, LayoutFamily::PictureFirstNoE};
const char* const kOptions = "ABCDE";

// Throws where layoutMember finds nothing, so callers can use the reference without a null check.
// googletest reports the exception as a failure of the running test, which ends there.
const BuJuBlock& member(LayoutFamily f, int cls, bool pic)
{
    const BuJuBlock* m = layoutMember(f, cls, pic);
    if (!m)
        throw std::runtime_error("member missing");
    return *m;
}

// Builds the field name that buJuField looks up, so that one loop can cover options A to E:
// g("Lab", 'C', "okTop") gives "LabCokTop".
std::string g(const char* prefix, char option, const char* field)
{
    return std::string(prefix) + option + field;
}

} // namespace

// Works on the raw text of the table first (header, cell format, duplicate rows) and on the lookup
// afterwards. A bad cell is thus reported with its row and column instead of as a wrong number in
// one of the later tests.
TEST(LayoutTables, EveryRowHasEveryField)
{
    // Empty parts are skipped, so a line break at the end of the text does not count as a row
    // without cells.
    const QStringList lines = layoutTableText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    const QStringList header = lines.first().split(QLatin1Char(','));

    QStringList expected{QStringLiteral("family"), QStringLiteral("class"), QStringLiteral("picture")};
    BuJuBlock names;
    // The block serves only to walk the field names; its values are not read. The names arrive in
    // the order of forEachBuJuField, and the list comparison below is ordered, so the columns must
    // stand in that same order.
    forEachBuJuField(names, [&](const char* n, auto&) {
        if (!QString::fromLatin1(n).startsWith(QLatin1String("OkErr"))) // written by the study operation only
            expected << QString::fromLatin1(n);
    });
    EXPECT_EQ(header, expected);

    // Anchored at both ends: an empty cell, a blank beside the number, a plus sign or a decimal
    // point all fail.
    const QRegularExpression integer(QStringLiteral("^-?\\d+$"));
    QSet<QString> keys;
    for (int r = 1; r < lines.size(); ++r) {
        const QStringList cells = lines[r].split(QLatin1Char(','));
        // Has to be an ASSERT: the loop below indexes header with the cell number, which would run
        // past its end in a row with too many cells.
        ASSERT_EQ(cells.size(), header.size()) << "row " << r;
        // Starts at 1 because cell 0 is the family name. A misspelt name shows up further down,
        // where the lookup by family has to find every member.
        for (int c = 1; c < cells.size(); ++c) {
            const QString& col = header[c];
            if (col == QLatin1String("picture") || col.endsWith(QLatin1String("Visible")))
                EXPECT_TRUE(cells[c] == QLatin1String("yes") || cells[c] == QLatin1String("no"))
                    << "row " << r << " " << col.toStdString() << " '" << cells[c].toStdString() << "'";
            else
                EXPECT_TRUE(integer.match(cells[c]).hasMatch())
                    << "row " << r << " " << col.toStdString() << " '" << cells[c].toStdString() << "'";
        }
        // Family, class and picture flag together identify a row. The set would swallow a repeated
        // key silently, hence the check before the insertion.
        const QString key = cells[0] + QLatin1Char('/') + cells[1] + QLatin1Char('/') + cells[2];
        EXPECT_FALSE(keys.contains(key)) << "twice: " << key.toStdString();
        keys.insert(key);
    }
    // One row per family, class and picture flag, and every one reachable.
    EXPECT_EQ(keys.size(), 5 * 7 * 2);
    // The count above proves 70 different keys in the text; this loop proves that the 70 expected
    // combinations are the ones that can be looked up.
    for (LayoutFamily f : {LayoutFamily::Column, LayoutFamily::Grid, LayoutFamily::PictureFirst,
                           LayoutFamily::PictureFirstNoE, LayoutFamily::Stem})
        for (int cls : kClasses)
            for (bool pic : {true, false})
                EXPECT_NE(layoutMember(f, cls, pic), nullptr) << layoutFamilyName(f) << " " << cls << " " << pic;
    // A class code without rows gives null and not the member of a neighbouring class.
    EXPECT_EQ(layoutMember(LayoutFamily::Column, 4, true), nullptr);
}

TEST(LayoutTables, ValuesSharedByAllFamilies)
{
    for (LayoutFamily f : {LayoutFamily::Column, LayoutFamily::Grid, LayoutFamily::PictureFirst,
                           LayoutFamily::PictureFirstNoE, LayoutFamily::Stem})
        for (int cls : kClasses)
            for (bool pic : {true, false}) {
                SCOPED_TRACE(std::string(layoutFamilyName(f)) + " " + std::to_string(cls) + " " + std::to_string(pic));
                const BuJuBlock& m = member(f, cls, pic);
                // Comparing tuples puts all five values into one failure message, so a shifted
                // column is easy to recognise.
                EXPECT_EQ(std::make_tuple(m.Box7Top, m.Box7Left, m.Box7Width, m.Box7Height, m.Box7Visible),
                          std::make_tuple(4110, 360, 9495, 4740, true));
                EXPECT_EQ(std::make_tuple(m.Tu2Top, m.Tu2Left, m.Tu2Width, m.Tu2Height, m.Tu2Visible),
                          std::make_tuple(840, 360, 4200, 3150, true));
                EXPECT_EQ(std::make_tuple(m.Tu2FuJia[1], m.Tu2FuJia[2], m.Tu2FuJia[3], m.Tu2FuJia[4]),
                          std::make_tuple(0, 0, 10260, 7695));
                EXPECT_EQ(m.DaAnKuang[3], 10245);
                EXPECT_EQ(m.DaAnKuang[4], 10245);
                EXPECT_EQ(m.HuiDaKuang[3], 4200);
                EXPECT_EQ(m.HuiDaKuang[4], 2220);
                EXPECT_TRUE(m.BiaoJiVisible);
                EXPECT_TRUE(m.WenTiVisible);
                // Multiplied crosswise to stay in whole numbers, as a division would round: 4200 x
                // 3150 passes because 4200 * 3 and 3150 * 4 are both 12600.
                EXPECT_EQ(m.Tu1Width * 3, m.Tu1Height * 4) << "the picture keeps 4 : 3";
            }
}

// Classes 2 to 12 of the text-first families from their class-1 member.
TEST(LayoutTables, TextFirstClassesFollowFromClassOne)
{
    // optionE is kept apart because E does not always continue the step. In the stem family four
    // steps from 3960 would give 8760, but E sits at 8310, or 8400 in class 12.
    struct Tops { int question, optionBase, optionStep, optionE; };
    // Tops of the question box and options A to E (column, stem: base + step n; grid: rows A-B, C-D, E).
    auto topsFor = [](LayoutFamily f, int cls) -> Tops {
        // Classes 8, 10 and 12 have tops of their own in the column family and a lower question
        // box in the stem family; the grid does not use this distinction.
        const bool large = cls >= 8;
        switch (f) {
        case LayoutFamily::Column:
            if (cls == 1) return {600, 3870, 1110, 3870 + 4 * 1110};
            return large ? Tops{660, 4140, 1290, 4140 + 4 * 1290} : Tops{600, 3960, 1200, 3960 + 4 * 1200};
        case LayoutFamily::Grid:
            return cls == 1 ? Tops{660, 4800, 1920, 8880} : Tops{660, 4920, 2160, 9240};
        default:
            return {large ? 660 : 600, 3960, 1200, cls == 12 ? 8400 : 8310};
        }
    };
    // Turns option number n (0 for A to 4 for E) into its expected Top. In the grid the integer
    // division puts two options on one row: in class 2, C and D (n = 2 and 3) both get 4920 + 1 *
    // 2160 = 7080.
    auto optionTop = [&](LayoutFamily f, int cls, int n) {
        const Tops t = topsFor(f, cls);
        if (n == 4) return t.optionE;
        if (f == LayoutFamily::Grid) return t.optionBase + (n / 2) * t.optionStep;
        return t.optionBase + n * t.optionStep;
    };

    for (LayoutFamily f : kTextFirst)
        for (bool pic : {true, false}) {
            // The reference for the other classes, taken with the same picture flag because the
            // flag changes widths and, in the grid, left edges.
            const BuJuBlock& one = member(f, 1, pic);
            // Class 1 obeys the same Top rules (the grid's labels A and B excepted).
            for (int n = 0; n < 5; ++n)
                EXPECT_EQ(buJuField(one, g("Xuan", kOptions[n], "Top")), optionTop(f, 1, n));
            EXPECT_EQ(one.WenTiTop, topsFor(f, 1).question);

            for (int cls : kClasses) {
                // Class 1 is the base itself; the shift of 240 checked below would fail against
                // it.
                if (cls == 1)
                    continue;
                SCOPED_TRACE(std::string(layoutFamilyName(f)) + " class " + std::to_string(cls) + (pic ? " picture" : ""));
                const BuJuBlock& m = member(f, cls, pic);
                EXPECT_EQ(m.WenTiTop, topsFor(f, cls).question);
                // Going from class 1 to any other class moves the question, the options and their
                // labels right by the same 240 twips, while the sizes stay as they are, apart from
                // the one width handled at the end of the loop.
                EXPECT_EQ(m.WenTiLeft, one.WenTiLeft + 240);
                EXPECT_EQ(m.WenTiWidth, one.WenTiWidth);
                EXPECT_EQ(m.WenTiHeight, one.WenTiHeight);
                for (int n = 0; n < 5; ++n) {
                    const char o = kOptions[n];
                    const int top = optionTop(f, cls, n);
                    EXPECT_EQ(buJuField(m, g("Xuan", o, "Top")), top) << o;
                    EXPECT_EQ(buJuField(m, g("Lab", o, "Top")), top) << o;
                    EXPECT_EQ(buJuField(m, g("Lab", o, "okTop")), top + 120) << o;
                    // Width is left out of this shared loop because the two prefixes differ there:
                    // the label keeps its class-1 width, while the option box has an exception for
                    // E.
                    for (const char* prefix : {"Xuan", "Lab"}) {
                        EXPECT_EQ(buJuField(m, g(prefix, o, "Left")), buJuField(one, g(prefix, o, "Left")) + 240) << prefix << o;
                        EXPECT_EQ(buJuField(m, g(prefix, o, "Height")), buJuField(one, g(prefix, o, "Height"))) << prefix << o;
                        EXPECT_EQ(buJuField(m, g(prefix, o, "Visible")), buJuField(one, g(prefix, o, "Visible"))) << prefix << o;
                    }
                    EXPECT_EQ(buJuField(m, g("Lab", o, "okLeft")), buJuField(one, g("Lab", o, "okLeft")) + 240) << o;
                    for (const char* field : {"okWidth", "okHeight"})
                        EXPECT_EQ(buJuField(m, g("Lab", o, field)), buJuField(one, g("Lab", o, field))) << o;
                    EXPECT_EQ(buJuField(m, g("Lab", o, "Width")), buJuField(one, g("Lab", o, "Width"))) << o;
                    // Without a picture, option E of the column and stem families is 14340 wide in
                    // classes 2 to 12, whatever class 1 has. The grid and the picture members keep
                    // the class-1 width.
                    const bool wideE = o == 'E' && !pic && f != LayoutFamily::Grid;
                    EXPECT_EQ(buJuField(m, g("Xuan", o, "Width")), wideE ? 14340 : buJuField(one, g("Xuan", o, "Width"))) << o;
                }
            }
        }
}

TEST(LayoutTables, TextFirstPictureAndHeader)
{
    for (LayoutFamily f : kTextFirst)
        for (int cls : kClasses)
            for (bool pic : {true, false}) {
                SCOPED_TRACE(std::string(layoutFamilyName(f)) + " class " + std::to_string(cls) + (pic ? " picture" : ""));
                const BuJuBlock& m = member(f, cls, pic);
                // Taken with the picture flag set even when m has it clear, so the comparisons
                // below also prove that these fields do not depend on the flag.
                const BuJuBlock& columnMember = member(LayoutFamily::Column, cls, true);
                EXPECT_EQ(m.Tu1Top, 660);
                EXPECT_EQ(m.Tu1Visible, pic);
                EXPECT_EQ(m.Tu1FuJia[1], 0);
                // The enlarged picture leaves 450 twips of the class height free: a height of
                // 11520 gives 11070.
                EXPECT_EQ(m.Tu1FuJia[4], findScreenClass(cls)->heightTwips() - 450) << "enlarged height";
                EXPECT_EQ(std::make_tuple(m.BiaoJiWidth, m.BiaoJiHeight), std::make_tuple(780, 465));
                // Everything but the question rows and the answer frame is the same in all three families.
                EXPECT_EQ(m.XinXiLan, columnMember.XinXiLan);
                EXPECT_EQ(m.Tu1Left, columnMember.Tu1Left);
                EXPECT_EQ(m.Tu1FuJia, columnMember.Tu1FuJia);
                EXPECT_EQ(m.DaAnKuang, columnMember.DaAnKuang);
                for (int i : {1, 5, 9, 11})
                    EXPECT_EQ(m.XinXiLan[i], 120) << i;
                EXPECT_EQ(std::make_tuple(m.XinXiLan[15], m.XinXiLan[16], m.XinXiLan[17], m.XinXiLan[18], m.XinXiLan[19],
                                          m.XinXiLan[20]),
                          std::make_tuple(480, 480, -120, -120, 0, 11520));
                // The picture flag changes only the widths, the grid's right column, the answer frame and Tu1Visible.
                std::vector<std::string> allowed;
                // Each name returned is a field in which the two members differ. The test limits
                // where differences may occur but does not demand any; rfind with position 0 is a
                // "starts with" check.
                for (const std::string& name : vx::test::buJuDifferences(m, member(f, cls, !pic))) {
                    const bool ok = name.find("Width") != std::string::npos || name.rfind("HuiDaKuang", 0) == 0 ||
                                    name == "Tu1Visible" ||
                                    (f == LayoutFamily::Grid && name.find("Left") != std::string::npos);
                    EXPECT_TRUE(ok) << name;
                }
            }
}

// The caption-line rule of the picture-first families, and what those members share.
TEST(LayoutTables, PictureFirstCaptionLines)
{
    for (LayoutFamily f : kPictureFirst)
        for (int cls : kClasses) {
            SCOPED_TRACE(std::string(layoutFamilyName(f)) + " class " + std::to_string(cls));
            const BuJuBlock& m = member(f, cls, true);
            // With both picture flags proved equal, the checks on m hold for the second row of the
            // pair too.
            EXPECT_TRUE(vx::test::buJuDifferences(m, member(f, cls, false)).empty()) << "picture flag unused";
            EXPECT_EQ(m.WenTiHeight, 1425);
            EXPECT_EQ(m.Tu1Left, 0);
            EXPECT_TRUE(m.Tu1Visible);
            EXPECT_EQ(m.Tu1FuJia[2], 0);
            // Classes 1 and 3 have enlarged values of their own, of which only entry 2 is checked,
            // just above.
            if (cls != 1 && cls != 3) {
                EXPECT_EQ(std::make_tuple(m.Tu1FuJia[1], m.Tu1FuJia[2], m.Tu1FuJia[3], m.Tu1FuJia[4]),
                          std::make_tuple(m.Tu1Top, m.Tu1Left, m.Tu1Width, m.Tu1Height))
                    << "enlarged equals normal";
            }
            // Both picture-first families share the header; in class 2 it is also that of the
            // text-first families.
            EXPECT_EQ(m.XinXiLan, member(LayoutFamily::PictureFirst, cls, true).XinXiLan);
            if (cls == 2) {
                EXPECT_EQ(m.XinXiLan, member(LayoutFamily::Column, 2, true).XinXiLan);
            }

            const bool hasE = f == LayoutFamily::PictureFirst;
            for (int n = 0; n < 5; ++n) {
                const char o = kOptions[n];
                // The family without E hides that option, yet its row still carries E's positions,
                // and the comparison below checks them like the others.
                const bool visible = hasE || o != 'E';
                EXPECT_EQ(buJuField(m, g("Xuan", o, "Visible")), visible) << o;
                EXPECT_EQ(buJuField(m, g("Lab", o, "Visible")), visible) << o;
                if (hasE && cls == 1)
                    continue; // letters beside the options, a table of its own
                // The step of 1620 holds a box of 1110, a gap of 30 and the 480 by which the next
                // caption stands above its box. Option C in class 6 is at 2730 + 2 * 1620 = 5970,
                // its caption at 5490.
                const int top = (cls <= 2 ? 2580 : 2730) + 1620 * n;
                const int labelLeft = m.WenTiLeft + (cls == 8 ? 50 : 60);
                // Both arrays use the same order, so "value i" in a message can be counted off: 0
                // to 3 are the option box, 4 to 7 the label, 8 to 11 the ok fields, each as top,
                // left, width and height.
                const long long got[] = {
                    buJuField(m, g("Xuan", o, "Top")),   buJuField(m, g("Xuan", o, "Left")),
                    buJuField(m, g("Xuan", o, "Width")), buJuField(m, g("Xuan", o, "Height")),
                    buJuField(m, g("Lab", o, "Top")),    buJuField(m, g("Lab", o, "Left")),
                    buJuField(m, g("Lab", o, "Width")),  buJuField(m, g("Lab", o, "Height")),
                    buJuField(m, g("Lab", o, "okTop")),  buJuField(m, g("Lab", o, "okLeft")),
                    buJuField(m, g("Lab", o, "okWidth")), buJuField(m, g("Lab", o, "okHeight"))};
                const long long want[] = {top,       m.WenTiLeft, m.WenTiWidth, 1110,
                                          top - 480, labelLeft,   cls <= 8 ? 3600 : 4600, 495,
                                          top - 480, labelLeft + 600, 615, 525};
                for (int i = 0; i < 12; ++i)
                    EXPECT_EQ(got[i], want[i]) << o << " value " << i;
            }
        }
    // Class 1 of the layout with E: the letter beside its option.
    const BuJuBlock& one = member(LayoutFamily::PictureFirst, 1, true);
    // A smaller step than the caption rule, since no caption line is needed between the boxes: A
    // is at 2280, E at 2280 + 4 * 1320 = 7560. The letter starts 630 twips left of its box.
    for (int n = 0; n < 5; ++n) {
        const char o = kOptions[n];
        const int top = 2280 + 1320 * n;
        EXPECT_EQ(buJuField(one, g("Xuan", o, "Top")), top) << o;
        EXPECT_EQ(buJuField(one, g("Lab", o, "Top")), top) << o;
        EXPECT_EQ(buJuField(one, g("Lab", o, "okTop")), top + 120) << o;
        EXPECT_EQ(buJuField(one, g("Xuan", o, "Left")), 10200) << o;
        EXPECT_EQ(buJuField(one, g("Lab", o, "Left")), 9570) << o;
        EXPECT_EQ(buJuField(one, g("Lab", o, "okLeft")), 9570) << o;
    }
    // Class 1 draws the rule between picture and text; otherwise the text-first header.
    BuJuBlock header = member(LayoutFamily::PictureFirst, 1, true);
    EXPECT_EQ(std::make_tuple(header.XinXiLan[17], header.XinXiLan[18], header.XinXiLan[19], header.XinXiLan[20]),
              std::make_tuple(9480, 9480, 480, 8100));
    // header is a copy, so the table itself stays unchanged. With the four rule entries replaced
    // by the column's, the whole array can be compared at once, which proves that no other entry
    // differs.
    for (int i = 17; i <= 20; ++i)
        header.XinXiLan[i] = member(LayoutFamily::Column, 1, true).XinXiLan[i];
    EXPECT_EQ(header.XinXiLan, member(LayoutFamily::Column, 1, true).XinXiLan);
}
