#pragma once
// The three layout operations: each fills the global layout block `vx::BuJu` for a
// question type from the layout tables. None fails or returns a value.
#include "display/BuJu.h"
#include "display/ScreenClass.h"

namespace vx {

// The layout block the question screens copy onto their controls.
inline BuJuBlock BuJu;

// Study screen: the member of the current screen class PingMuMoShi (when that is none
// of the seven codes the block keeps its previous values apart from the type-1 and
// type-14/15 changes), then the feedback-animation fields OkErr*.
void SetWeiZhiXueXi(qint16 typeCode, bool hasPicture);
// Test and exam screens: the class-1 member whatever PingMuMoShi holds, with the
// Tops of the picture, question, option, letter-label and tick-mark rows raised by
// 200 twips. OkErr* untouched.
void SetWeiZhiKaoShi(qint16 typeCode, bool hasPicture);
// Question editor: the class-1 member, unshifted. OkErr* untouched.
void SetWeiZhiBianJi(qint16 typeCode, bool hasPicture);

// The same operations on a given block and class, for callers and tests that keep
// their own block (the globals above are only read by the global forms).
void layoutStudy(BuJuBlock& block, quint8 screenClass, qint16 typeCode, bool hasPicture);
void layoutTestOrExam(BuJuBlock& block, qint16 typeCode, bool hasPicture);
void layoutEditor(BuJuBlock& block, qint16 typeCode, bool hasPicture);

// The timed screens' question rows end at `bottom` (the answer sheet's top, in twips):
// when the lowest visible row reaches past it, every row below the question box's top
// moves up by the overshoot and the question box gets as much shorter (its text scrolls).
void fitQuestionRowsAbove(BuJuBlock& block, qint32 bottom);

} // namespace vx
