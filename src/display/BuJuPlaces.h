#pragma once
// The layout block's fields of the question controls by index, so that a screen places
// "option i" without naming XuanATop .. XuanEVisible one by one. The block keeps its
// field names; these read the fields that belong to one control.
#include "display/BuJu.h"

#include <array>

namespace vx {

// Where one control goes, in twips, and whether it shows.
struct BuJuPlace {
    qint32 top = 0, left = 0, width = 0, height = 0;
    bool visible = false;
};

// Text boxes: 0 the question WenTi* (RichTextBox1), 1..5 the options XuanA* .. XuanE*
// (RichTextBox2..6), 6 the explanation Box7* (RichTextBox7).
inline constexpr int kBuJuBoxes = 7;
BuJuPlace boxPlace(const BuJuBlock& b, int index);
// Option letters 0..4: LabA* .. LabE*.
BuJuPlace letterPlace(const BuJuBlock& b, int index);
// Tick marks 0..4: LabAok* .. LabEok*. The block gives them no visibility: visible is
// always false (a mark shows only once an answer is given).
BuJuPlace tickPlace(const BuJuBlock& b, int index);
// Picture viewers 0..1: Tu1* (MekPicGif1), Tu2* (MekPicGif2).
BuJuPlace picturePlace(const BuJuBlock& b, int index);
// A viewer's enlarged placement Tu1FuJia / Tu2FuJia: [1] Top, [2] Left, [3] Width, [4] Height.
const std::array<qint32, 5>& pictureEnlarged(const BuJuBlock& b, int index);

} // namespace vx
