/*
 * Fills a layout block for one question in steps: a table member is copied in, then adjusted for
 * the question type. The study layout goes on to place the feedback animation, while the test and
 * exam layout moves the question rows up. The order matters, because later steps read or overwrite
 * what earlier ones wrote. The SetWeiZhi functions run these steps on the shared block BuJu, and
 * fitQuestionRowsAbove works on a block already laid out.
 */
#include "display/MekSetWeiZhi.h"

#include "display/LayoutTable.h"

#include <algorithm>
#include <array>

namespace vx {

namespace {

// A member writes every field but the feedback animation's.
void applyMember(BuJuBlock& b, int screenClass, qint16 typeCode, bool hasPicture)
{
    const BuJuBlock* member = layoutMember(layoutFamilyOf(typeCode), screenClass, hasPicture);
    if (!member)
        return;
    // Assigning the member replaces the whole block, so these four are carried across it. The
    // editor, test and exam layouts do not set them afterwards and keep whatever the block held.
    const qint32 top = b.OkErrTop, left = b.OkErrLeft, width = b.OkErrWidth, height = b.OkErrHeight;
    b = *member;
    b.OkErrTop = top;
    b.OkErrLeft = left;
    b.OkErrWidth = width;
    b.OkErrHeight = height;
}

// True/false questions show two options side by side, below a shorter question box;
// types 14 and 15 have no E (type 0 keeps it: the knowledge card's "learned" choice).
void applyTypeChanges(BuJuBlock& b, qint16 typeCode)
{
    if (typeCode == 1) {
        b.XuanCVisible = b.XuanDVisible = b.XuanEVisible = false;
        b.LabCVisible = b.LabDVisible = b.LabEVisible = false;
        b.WenTiTop = 1200;
        b.WenTiHeight = 5040;
        // The question box ends at 1200 + 5040 = 6240, which leaves 360 above the options.
        b.XuanATop = b.XuanBTop = 6600;
        b.LabATop = b.LabBTop = 6620;
        b.LabAokTop = b.LabBokTop = 6720;
    }
    if (typeCode == 14 || typeCode == 15)
        b.XuanEVisible = b.LabEVisible = false;
}

void applyFeedbackAnimation(BuJuBlock& b, qint16 typeCode)
{
    b.OkErrWidth = 6000;
    b.OkErrHeight = 4500;
    switch (typeCode) {
    case 4: case 5: case 10: case 11:
        b.OkErrTop = 2000;
        // Reads the question box position from the member just copied, so applyMember has to run
        // first.
        b.OkErrLeft = b.WenTiLeft;
        break;
    case 6: case 7: case 12: case 13:
        b.OkErrTop = 2000;
        b.OkErrLeft = 3000;
        break;
    default:
        b.OkErrTop = 1500;
        b.OkErrLeft = 3000;
    }
}

// The test and exam screens have no header row above the question: its rows move up.
void raiseQuestionRows(BuJuBlock& b)
{
    for (qint32* top : {&b.Tu1Top, &b.WenTiTop, &b.XuanATop, &b.XuanBTop, &b.XuanCTop, &b.XuanDTop, &b.XuanETop,
                        &b.LabATop, &b.LabBTop, &b.LabCTop, &b.LabDTop, &b.LabETop, &b.LabAokTop, &b.LabBokTop,
                        &b.LabCokTop, &b.LabDokTop, &b.LabEokTop})
        *top -= 200;
}

// The rows that follow the question box down the screen.
std::array<qint32*, 16> rowTops(BuJuBlock& b)
{
    return {&b.Tu1Top, &b.XuanATop, &b.XuanBTop, &b.XuanCTop, &b.XuanDTop, &b.XuanETop, &b.LabATop, &b.LabBTop,
            &b.LabCTop, &b.LabDTop, &b.LabETop, &b.LabAokTop, &b.LabBokTop, &b.LabCokTop, &b.LabDokTop, &b.LabEokTop};
}

qint32 lowestVisibleRow(const BuJuBlock& b)
{
    struct Row {
        qint32 top, height;
        bool visible;
    };
    // With nothing visible the result is 0. The Lab rows are not measured, though they move along
    // with the others.
    qint32 lowest = 0;
    for (const Row& r : {Row{b.WenTiTop, b.WenTiHeight, b.WenTiVisible}, Row{b.XuanATop, b.XuanAHeight, b.XuanAVisible},
                         Row{b.XuanBTop, b.XuanBHeight, b.XuanBVisible}, Row{b.XuanCTop, b.XuanCHeight, b.XuanCVisible},
                         Row{b.XuanDTop, b.XuanDHeight, b.XuanDVisible}, Row{b.XuanETop, b.XuanEHeight, b.XuanEVisible},
                         Row{b.Tu1Top, b.Tu1Height, b.Tu1Visible}}) {
        if (r.visible)
            lowest = std::max(lowest, r.top + r.height);
    }
    return lowest;
}

} // namespace

void fitQuestionRowsAbove(BuJuBlock& b, qint32 bottom)
{
    // If the lowest visible edge is 9000 and bottom is 8700, the overshoot is 300: the rows below
    // move up by 300 and the question box loses 300 in height.
    const qint32 overshoot = lowestVisibleRow(b) - bottom;
    if (overshoot <= 0)
        return;
    for (qint32* top : rowTops(b)) {
        // A picture whose top is level with or above the question's does not follow the box, so it
        // stays in place. Hidden rows are shifted too.
        if (*top > b.WenTiTop)
            *top -= overshoot;
    }
    b.WenTiHeight -= overshoot;
}

void layoutStudy(BuJuBlock& block, quint8 screenClass, qint16 typeCode, bool hasPicture)
{
    applyMember(block, screenClass, typeCode, hasPicture);
    applyTypeChanges(block, typeCode);
    applyFeedbackAnimation(block, typeCode);
}

void layoutEditor(BuJuBlock& block, qint16 typeCode, bool hasPicture)
{
    // The screen class is fixed at 1, so the editor, test and exam layouts do not depend on
    // PingMuMoShi.
    applyMember(block, 1, typeCode, hasPicture);
    applyTypeChanges(block, typeCode);
}

void layoutTestOrExam(BuJuBlock& block, qint16 typeCode, bool hasPicture)
{
    layoutEditor(block, typeCode, hasPicture);
    // Has to follow the type changes, which assign fixed tops: for type 1 the question top goes
    // from 1200 to 1000 and the options from 6600 to 6400. Raising first would be overwritten.
    raiseQuestionRows(block);
}

void SetWeiZhiXueXi(qint16 typeCode, bool hasPicture) { layoutStudy(BuJu, PingMuMoShi, typeCode, hasPicture); }
void SetWeiZhiKaoShi(qint16 typeCode, bool hasPicture) { layoutTestOrExam(BuJu, typeCode, hasPicture); }
void SetWeiZhiBianJi(qint16 typeCode, bool hasPicture) { layoutEditor(BuJu, typeCode, hasPicture); }

} // namespace vx
