/*
 * Turns a control's index into its position, size and visibility in a layout block. Four constant
 * tables hold member pointers into BuJuBlock, and the lookup functions for boxes, letters, ticks
 * and pictures pick a row and pass it to read(), which copies the values out. Nothing is stored
 * between calls, so a changed block shows in the next lookup.
 */
#include "display/BuJuPlaces.h"

namespace vx {

namespace {

// The fields of one control as members of the block; visible is null for tick marks.
struct Fields {
    qint32 BuJuBlock::*top;
    qint32 BuJuBlock::*left;
    qint32 BuJuBlock::*width;
    qint32 BuJuBlock::*height;
    bool BuJuBlock::*visible;
};

#define VX_FIELDS(g)                                                                                     \
    { &BuJuBlock::g##Top, &BuJuBlock::g##Left, &BuJuBlock::g##Width, &BuJuBlock::g##Height, &BuJuBlock::g##Visible }
#define VX_FIELDS_NO_VISIBLE(g)                                                                          \
    { &BuJuBlock::g##Top, &BuJuBlock::g##Left, &BuJuBlock::g##Width, &BuJuBlock::g##Height, nullptr }

// The row order is the index the callers use: 0 gives WenTi, 3 gives XuanC, 6 gives Box7. Moving a
// row moves a control on screen.
constexpr std::array<Fields, kBuJuBoxes> kBoxes{{VX_FIELDS(WenTi), VX_FIELDS(XuanA), VX_FIELDS(XuanB),
                                                 VX_FIELDS(XuanC), VX_FIELDS(XuanD), VX_FIELDS(XuanE),
                                                 VX_FIELDS(Box7)}};
constexpr std::array<Fields, 5> kLetters{
    {VX_FIELDS(LabA), VX_FIELDS(LabB), VX_FIELDS(LabC), VX_FIELDS(LabD), VX_FIELDS(LabE)}};
constexpr std::array<Fields, 5> kTicks{{VX_FIELDS_NO_VISIBLE(LabAok), VX_FIELDS_NO_VISIBLE(LabBok),
                                        VX_FIELDS_NO_VISIBLE(LabCok), VX_FIELDS_NO_VISIBLE(LabDok),
                                        VX_FIELDS_NO_VISIBLE(LabEok)}};
constexpr std::array<Fields, 2> kPictures{{VX_FIELDS(Tu1), VX_FIELDS(Tu2)}};

#undef VX_FIELDS
#undef VX_FIELDS_NO_VISIBLE

BuJuPlace read(const BuJuBlock& b, const Fields& f)
{
    // The null test comes first, so a tick mark's missing member pointer is not followed.
    return {b.*f.top, b.*f.left, b.*f.width, b.*f.height, f.visible && b.*f.visible};
}

} // namespace

// A negative index becomes a huge std::size_t, so at() throws std::out_of_range for it as for one
// past the end.
BuJuPlace boxPlace(const BuJuBlock& b, int index) { return read(b, kBoxes.at(static_cast<std::size_t>(index))); }
BuJuPlace letterPlace(const BuJuBlock& b, int index) { return read(b, kLetters.at(static_cast<std::size_t>(index))); }
BuJuPlace tickPlace(const BuJuBlock& b, int index) { return read(b, kTicks.at(static_cast<std::size_t>(index))); }
BuJuPlace picturePlace(const BuJuBlock& b, int index)
{
    return read(b, kPictures.at(static_cast<std::size_t>(index)));
}

const std::array<qint32, 5>& pictureEnlarged(const BuJuBlock& b, int index)
{
    return index == 0 ? b.Tu1FuJia : b.Tu2FuJia;
}

} // namespace vx
