// The three layout operations: family by type, class by screen, the type changes,
// the feedback animation and the raised rows of the test and exam screens.
#include "display/LayoutTable.h"
#include "display/MekSetWeiZhi.h"
#include "layout_test_fields.h"

#include <gtest/gtest.h>

using namespace vx;
using vx::test::buJuField;

namespace {

// Test and exam share one value because both screens take their layout from SetWeiZhiKaoShi.
enum class Op { Study, Editor, TestOrExam };

// Runs one operation from a known start and returns a copy, so that a later run cannot change a
// block a test still holds. The class and the block are globals which the operations read and
// write, and they keep their last values afterwards.
BuJuBlock run(Op op, quint8 cls, qint16 type, bool pic)
{
    PingMuMoShi = cls;
    // The operations write into the block in place. Without a fresh one, a field that an operation
    // leaves alone would still show the value from the case before.
    BuJu = BuJuBlock{};
    switch (op) {
    case Op::Study: SetWeiZhiXueXi(type, pic); break;
    case Op::Editor: SetWeiZhiBianJi(type, pic); break;
    case Op::TestOrExam: SetWeiZhiKaoShi(type, pic); break;
    }
    return BuJu;
}

// The 17 Top fields that the test and exam screens move up by 200: picture, question, and option,
// label and tick for A to E. A field missing here, such as Box7Top or BiaoJiTop, is expected to
// stay.
const char* const kRaised[] = {"Tu1Top",   "WenTiTop", "XuanATop",  "XuanBTop",  "XuanCTop",  "XuanDTop",
                               "XuanETop", "LabATop",  "LabBTop",   "LabCTop",   "LabDTop",   "LabETop",
                               "LabAokTop", "LabBokTop", "LabCokTop", "LabDokTop", "LabEokTop"};

} // namespace

TEST(LayoutOperations, EdgeCases)
{
    // The field is given by name. A misspelt name reads as LLONG_MIN and so fails its case instead
    // of passing unseen.
    struct Case { const char* what; Op op; quint8 cls; qint16 type; bool pic; const char* field; long long want; };
    // Each row checks one field of one run. The test screen's values follow from the study ones:
    // for type 1 the question goes from 1200 to 1000, option A from 6600 to 6400, label A from
    // 6620 to 6420 and tick A from 6720 to 6520.
    const Case cases[] = {
        // Stem layout for 0, negative and unknown codes, with E; 14 and 15 hide E.
        {"type 0 stem", Op::Study, 1, 0, false, "WenTiHeight", 7500},
        {"type 0 keeps E", Op::Study, 1, 0, false, "XuanEVisible", 1},
        {"type -3 stem", Op::Study, 1, -3, false, "WenTiHeight", 7500},
        {"type -3 keeps E", Op::Study, 1, -3, false, "LabEVisible", 1},
        {"type 16 stem", Op::Study, 1, 16, true, "WenTiHeight", 7500},
        {"type 16 keeps E", Op::Study, 1, 16, true, "XuanEVisible", 1},
        {"type 14 stem", Op::Study, 1, 14, false, "WenTiHeight", 7500},
        {"type 14 hides E", Op::Study, 1, 14, false, "XuanEVisible", 0},
        {"type 15 hides label E", Op::Study, 6, 15, true, "LabEVisible", 0},
        {"type 15 test hides E", Op::TestOrExam, 1, 15, true, "XuanEVisible", 0},
        {"type 14 editor hides E", Op::Editor, 1, 14, true, "LabEVisible", 0},
        // Type 1 in every screen class.
        {"type 1 class 12 question Top", Op::Study, 12, 1, true, "WenTiTop", 1200},
        {"type 1 class 12 question Height", Op::Study, 12, 1, true, "WenTiHeight", 5040},
        {"type 1 class 12 option A", Op::Study, 12, 1, true, "XuanATop", 6600},
        {"type 1 class 12 option B", Op::Study, 12, 1, true, "XuanBTop", 6600},
        {"type 1 test question", Op::TestOrExam, 12, 1, true, "WenTiTop", 1000},
        {"type 1 test option A", Op::TestOrExam, 12, 1, true, "XuanATop", 6400},
        {"type 1 test label A", Op::TestOrExam, 12, 1, true, "LabATop", 6420},
        {"type 1 test tick A", Op::TestOrExam, 12, 1, true, "LabAokTop", 6520},
        {"type 1 test Box7 stays", Op::TestOrExam, 12, 1, true, "Box7Top", 4110},
        {"type 1 test BiaoJi stays", Op::TestOrExam, 12, 1, true, "BiaoJiTop", 60},
        // Feedback animation.
        {"type 4 animation Left", Op::Study, 1, 4, true, "OkErrLeft", 9570},
        {"type 4 animation Top", Op::Study, 1, 4, true, "OkErrTop", 2000},
        {"type 6 animation Left", Op::Study, 1, 6, true, "OkErrLeft", 3000},
        // Column layout, class 8, picture.
        {"column 8 option C Top", Op::Study, 8, 2, true, "XuanCTop", 6720},
        {"column 8 option C Left", Op::Study, 8, 8, true, "XuanCLeft", 1080},
        {"column 8 option C Width", Op::Study, 8, 2, true, "XuanCWidth", 10140},
        {"column 8 tick C Top", Op::Study, 8, 2, true, "LabCokTop", 6840},
        {"column 8 tick C Left", Op::Study, 8, 2, true, "LabCokLeft", 360},
        // Grid layout, class 1, no picture.
        {"grid 1 option B Left", Op::Study, 1, 3, false, "XuanBLeft", 8520},
        {"grid 1 option B Width", Op::Study, 1, 9, false, "XuanBWidth", 6660},
        {"grid 1 label B Left", Op::Editor, 1, 3, false, "LabBLeft", 7920},
        // Stem layout, class 12.
        {"stem 12 option E", Op::Study, 12, 0, true, "XuanETop", 8400},
        {"stem 12 label E", Op::Study, 12, 0, true, "LabETop", 8400},
        {"stem 12 tick E", Op::Study, 12, 0, true, "LabEokTop", 8520},
        // Column layout, class 1, no picture: A to D wide, E not.
        {"column 1 A wide", Op::Study, 1, 2, false, "XuanAWidth", 14340},
        {"column 1 D wide", Op::Study, 1, 2, false, "XuanDWidth", 14340},
        {"column 1 E narrow", Op::Study, 1, 2, false, "XuanEWidth", 10140},
        // Class 2 of the text-first families: navigation row at the top.
        {"class 2 cmdFirst Top", Op::Study, 2, 2, true, "XinXiLan21", 0},
        {"class 2 cmdFirst Left", Op::Study, 2, 3, false, "XinXiLan22", 1890},
        {"class 2 TextJiLu Top", Op::Study, 2, 0, true, "XinXiLan26", 30},
        // Picture-first families.
        {"type 5 class 1 option A Top", Op::Study, 1, 5, true, "XuanATop", 2580},
        {"type 5 class 1 option A Left", Op::Study, 1, 5, true, "XuanALeft", 9570},
        {"type 5 class 1 option A Width", Op::Study, 1, 5, true, "XuanAWidth", 5520},
        {"type 5 class 1 label A Top", Op::Study, 1, 5, true, "LabATop", 2100},
        {"type 5 class 1 label A Left", Op::Study, 1, 5, true, "LabALeft", 9630},
        {"type 5 class 1 label A Width", Op::Study, 1, 5, true, "LabAWidth", 3600},
        {"type 5 class 1 tick A Top", Op::Study, 1, 5, true, "LabAokTop", 2100},
        {"type 5 class 1 tick A Left", Op::Study, 1, 5, true, "LabAokLeft", 10230},
        {"type 4 class 1 option A Top", Op::Study, 1, 4, true, "XuanATop", 2280},
        {"type 4 class 1 option A Left", Op::Study, 1, 4, true, "XuanALeft", 10200},
        {"type 4 class 1 option A Width", Op::Study, 1, 4, true, "XuanAWidth", 4890},
        {"type 4 class 1 label A Top", Op::Study, 1, 4, true, "LabATop", 2280},
        {"type 4 class 1 label A Left", Op::Study, 1, 4, true, "LabALeft", 9570},
        {"type 4 class 1 label A Height", Op::Study, 1, 4, true, "LabAHeight", 1110},
        {"type 4 class 1 tick A Top", Op::Study, 1, 4, true, "LabAokTop", 2400},
        {"type 4 class 8 label A Left", Op::Study, 8, 4, true, "LabALeft", 15860},
        {"type 5 class 8 label A Left", Op::Study, 8, 5, true, "LabALeft", 15860},
        {"type 4 class 8 tick A Left", Op::Study, 8, 4, true, "LabAokLeft", 16460},
        {"type 5 class 8 tick A Left", Op::Study, 8, 5, true, "LabAokLeft", 16460},
        {"class 12 option width", Op::Study, 12, 6, true, "XuanAWidth", 7200},
        {"class 12 option Left", Op::Study, 12, 7, true, "XuanALeft", 21240},
        {"class 12 label width", Op::Study, 12, 10, true, "LabAWidth", 4600},
        {"no picture flag still shows the picture 4", Op::Study, 3, 4, false, "Tu1Visible", 1},
        {"no picture flag still shows the picture 13", Op::Editor, 1, 13, false, "Tu1Visible", 1},
        {"class 3 navigation row", Op::Study, 3, 11, true, "XinXiLan21", 120},
        {"class 3 picture Top", Op::Study, 3, 11, true, "Tu1Top", 840},
        {"without E hides E", Op::Study, 10, 7, true, "XuanEVisible", 0},
        // Answer-entry frame.
        {"grid 2 frame without picture", Op::Study, 2, 3, false, "HuiDaKuang1", 8220},
        {"column 6 frame with picture", Op::Study, 6, 2, true, "HuiDaKuang2", 13740},
        {"stem 12 frame", Op::Study, 12, 0, false, "HuiDaKuang1", 8100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buJuField(run(c.op, c.cls, c.type, c.pic), c.field), c.want) << c.what;
}

// Compares the whole block with the table's member for every listed class, type and picture flag,
// so a field that is changed by mistake shows up by its name.
TEST(LayoutOperations, StudyTakesTheMemberOfTheScreenClass)
{
    // The types run from -1 to 16 to take in an unknown code at each end.
    for (quint8 cls : {1, 2, 3, 6, 8, 10, 12})
        for (qint16 type = -1; type <= 16; ++type)
            for (bool pic : {true, false}) {
                const BuJuBlock got = run(Op::Study, cls, type, pic);
                // The pointer is used without a check, so the class list above must hold only
                // classes for which the table has a member.
                BuJuBlock want = *layoutMember(layoutFamilyOf(type), cls, pic);
                // Everything but the animation and the type changes comes straight from the member.
                for (const std::string& name : vx::test::buJuDifferences(got, want)) {
                    const bool typeChange = (type == 1 || type == 14 || type == 15);
                    // rfind with start 0 can match only at the beginning, so this asks whether the
                    // name starts with OkErr. For types 1, 14 and 15 any difference passes here;
                    // the other tests check what those types change.
                    EXPECT_TRUE(name.rfind("OkErr", 0) == 0 || typeChange)
                        << "class " << int(cls) << " type " << type << " " << name;
                }
            }
}

// The positions of type 1 are the same numbers in every class, whatever the class's member holds;
// the widths and left edges still come from the member.
TEST(LayoutOperations, TrueFalseShowsTwoOptionsInEveryClass)
{
    for (quint8 cls : {1, 2, 3, 6, 8, 10, 12})
        for (bool pic : {true, false}) {
            const BuJuBlock b = run(Op::Study, cls, 1, pic);
            SCOPED_TRACE(int(cls));
            // The question ends at 1200 + 5040 = 6240, above the options at 6600. Labels sit 20
            // below the option's top and ticks 120 below it.
            EXPECT_EQ(std::make_tuple(b.WenTiTop, b.WenTiHeight, b.XuanATop, b.XuanBTop, b.LabATop, b.LabBTop, b.LabAokTop,
                                      b.LabBokTop),
                      std::make_tuple(1200, 5040, 6600, 6600, 6620, 6620, 6720, 6720));
            EXPECT_TRUE(b.XuanAVisible && b.XuanBVisible && b.LabAVisible && b.LabBVisible);
            EXPECT_FALSE(b.XuanCVisible || b.XuanDVisible || b.XuanEVisible || b.LabCVisible || b.LabDVisible ||
                         b.LabEVisible);
            // A and B share one Top, so B must start at or after A's right edge or the two would
            // overlap.
            EXPECT_GE(b.XuanBLeft, b.XuanALeft + b.XuanAWidth) << "A and B side by side";
        }
}

// The animation has three places. Types 4, 5, 10 and 11 put it at the question's left edge with
// Top 2000, types 6, 7, 12 and 13 at Left 3000 with Top 2000, and the rest at Left 3000 with Top
// 1500. The size is 6000 x 4500 in each case.
TEST(LayoutOperations, FeedbackAnimation)
{
    for (qint16 type = -2; type <= 17; ++type) {
        const BuJuBlock b = run(Op::Study, 8, type, true);
        const bool underQuestion = type == 4 || type == 5 || type == 10 || type == 11;
        const bool pictureLeft = type == 6 || type == 7 || type == 12 || type == 13;
        EXPECT_EQ(b.OkErrTop, underQuestion || pictureLeft ? 2000 : 1500) << type;
        EXPECT_EQ(b.OkErrLeft, underQuestion ? b.WenTiLeft : 3000) << type;
        EXPECT_EQ(b.OkErrWidth, 6000) << type;
        EXPECT_EQ(b.OkErrHeight, 4500) << type;
    }
    // In class 12 the question box starts at 21240, so the animation has to follow the layout and
    // cannot use a fixed Left.
    EXPECT_EQ(run(Op::Study, 12, 11, false).OkErrLeft, 21240);
    // The editor, test and exam screens have no animation: the fields are left alone.
    for (Op op : {Op::Editor, Op::TestOrExam}) {
        BuJu = BuJuBlock{};
        // Four different values show both a field that was overwritten and two that were swapped.
        // The operations are called directly because run() would clear the block first.
        BuJu.OkErrTop = 11, BuJu.OkErrLeft = 22, BuJu.OkErrWidth = 33, BuJu.OkErrHeight = 44;
        op == Op::Editor ? SetWeiZhiBianJi(4, true) : SetWeiZhiKaoShi(4, true);
        EXPECT_EQ(std::make_tuple(BuJu.OkErrTop, BuJu.OkErrLeft, BuJu.OkErrWidth, BuJu.OkErrHeight),
                  std::make_tuple(11, 22, 33, 44));
    }
}

// The editor's block serves as the base, since the test and exam layout is that block with some
// rows raised.
TEST(LayoutOperations, TestAndExamRaiseSeventeenTopsBy200)
{
    // Class 0 has no member in the table, yet it works here because these two operations do not
    // look at the class.
    for (quint8 cls : {0, 1, 12})
        for (qint16 type = -1; type <= 16; ++type)
            for (bool pic : {true, false}) {
                const BuJuBlock editor = run(Op::Editor, cls, type, pic);
                const BuJuBlock test = run(Op::TestOrExam, cls, type, pic);
                const auto diff = vx::test::buJuDifferences(editor, test);
                // Exactly 17 fields differ, and the loop below finds the 17 listed names each
                // lower by 200. Together this proves that no other field changed.
                ASSERT_EQ(diff.size(), 17u) << "type " << type;
                for (const char* name : kRaised)
                    EXPECT_EQ(buJuField(test, name), buJuField(editor, name) - 200) << name << " type " << type;
            }
}

// The editor is run in class 12 and compared with the study layout of class 1, so using the
// current class would give the wrong block.
TEST(LayoutOperations, EditorAndTestIgnoreTheScreenClass)
{
    for (qint16 type = -1; type <= 16; ++type)
        for (bool pic : {true, false}) {
            BuJuBlock classOne = run(Op::Study, 1, type, pic);
            // Study sets the animation's place and the editor does not, so these four fields are
            // cleared before the blocks are compared as a whole.
            classOne.OkErrTop = classOne.OkErrLeft = classOne.OkErrWidth = classOne.OkErrHeight = 0;
            EXPECT_EQ(run(Op::Editor, 12, type, pic), classOne) << type;
            EXPECT_EQ(run(Op::TestOrExam, 12, type, pic), run(Op::TestOrExam, 1, type, pic)) << type;
        }
}

// Without a member for the class, the study operation leaves the layout as it was but still
// applies the type changes and the animation's place to it.
TEST(LayoutOperations, UnknownScreenClassKeepsThePreviousBlock)
{
    // Class 8 with type 3 gives a filled block to start from; on an empty one it would not show
    // that old values are kept.
    PingMuMoShi = 8;
    BuJu = BuJuBlock{};
    SetWeiZhiXueXi(3, true);
    const BuJuBlock previous = BuJu;
    for (quint8 cls : {0, 4, 200}) {
        PingMuMoShi = cls;
        // Both calls in this loop must start from the same block, so it is put back before each
        // one.
        BuJu = previous;
        SetWeiZhiXueXi(1, false);
        std::vector<std::string> changed = vx::test::buJuDifferences(previous, BuJu);
        // E was already hidden by the grid member, and types 1 and 3 share the animation's place.
        const std::vector<std::string> typeOne = {"WenTiTop",  "WenTiHeight", "XuanATop",    "XuanBTop",
                                                  "XuanCVisible", "XuanDVisible", "LabATop", "LabBTop",
                                                  "LabCVisible",  "LabDVisible",  "LabAokTop", "LabBokTop"};
        // The vectors are compared in order, so the expected names must stand in the order in
        // which the block's fields are visited.
        EXPECT_EQ(changed, typeOne) << int(cls);

        BuJu = previous;
        SetWeiZhiXueXi(4, true); // no member, no type change: only the animation moves
        // Type 3 had the animation at Top 1500 and Left 3000. Type 4 moves it to Top 2000 and the
        // question's left edge; the size is the same for both, so only two names appear.
        EXPECT_EQ(vx::test::buJuDifferences(previous, BuJu), (std::vector<std::string>{"OkErrTop", "OkErrLeft"}));
        EXPECT_EQ(BuJu.OkErrLeft, previous.WenTiLeft);
    }
}

// The timed screens' rows end above the answer sheet: at its full-size top (9220) no
// block changes; 600 twips higher (a short screen) the lowest visible row ends at the
// sheet, the rows keep their order below the question box and their heights.
TEST(LayoutOperations, QuestionRowsFitAboveTheAnswerSheet)
{
    // The names of one row's fields, looked up with buJuField, so that one loop can handle the
    // question, the options and the picture.
    struct Row { const char* top; const char* height; const char* visible; };
    const Row rows[] = {{"WenTiTop", "WenTiHeight", "WenTiVisible"}, {"XuanATop", "XuanAHeight", "XuanAVisible"},
                        {"XuanBTop", "XuanBHeight", "XuanBVisible"}, {"XuanCTop", "XuanCHeight", "XuanCVisible"},
                        {"XuanDTop", "XuanDHeight", "XuanDVisible"}, {"XuanETop", "XuanEHeight", "XuanEVisible"},
                        {"Tu1Top", "Tu1Height", "Tu1Visible"}};
    // Gives the bottom edge of the lowest visible row, or 0 if none is visible. Hidden rows do not
    // count: a type without E may still hold a position for it.
    const auto lowest = [&](const BuJuBlock& b) {
        long long bottom = 0;
        for (const Row& r : rows) {
            if (buJuField(b, r.visible))
                bottom = std::max(bottom, buJuField(b, r.top) + buJuField(b, r.height));
        }
        return bottom;
    };
    int squeezed = 0;
    for (qint16 type = -1; type <= 20; ++type) {
        for (const bool pic : {false, true}) {
            SCOPED_TRACE(testing::Message() << "type " << type << (pic ? " with picture" : ""));
            // The class given here makes no difference, as the test and exam layout ignores it.
            const BuJuBlock full = run(Op::TestOrExam, 1, type, pic);
            BuJuBlock fitted = full;
            fitQuestionRowsAbove(fitted, 9220);
            // This also means that the next call starts from the full block, so its result can be
            // compared with the full one.
            EXPECT_EQ(fitted, full);

            fitQuestionRowsAbove(fitted, 8620);
            EXPECT_LE(lowest(fitted), 8620);
            // A layout that already ends above the higher sheet must come back unchanged; rows are
            // not moved just because the sheet moved.
            if (lowest(full) <= 8620) {
                EXPECT_EQ(fitted, full);
                continue;
            }
            ++squeezed;
            // The overlap is taken from the question's height, and the rows below it move up by
            // the same amount. If the lowest row ended at 9000, the shift would be 380: the
            // question would lose 380 in height and each option would rise by 380.
            const long long shift = lowest(full) - 8620;
            EXPECT_EQ(buJuField(fitted, "WenTiTop"), buJuField(full, "WenTiTop"));
            EXPECT_EQ(buJuField(fitted, "WenTiHeight"), buJuField(full, "WenTiHeight") - shift);
            // The question box pays for the whole shift, so it must keep enough height to be
            // readable.
            EXPECT_GT(buJuField(fitted, "WenTiHeight"), 1500);
            for (const char* top : kRaised) {
                const long long was = buJuField(full, top);
                // Only what starts below the question's top moves. The question itself and a
                // picture level with it or higher keep their place, while labels and ticks move
                // with their options.
                EXPECT_EQ(buJuField(fitted, top), was > buJuField(full, "WenTiTop") ? was - shift : was) << top;
            }
        }
    }
    // Makes sure that at least one layout was really squeezed; otherwise the checks after the
    // continue might never have run.
    EXPECT_GT(squeezed, 0);
}
