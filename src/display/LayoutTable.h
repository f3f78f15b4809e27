#pragma once
// The layout tables: one member per family, screen class and picture flag, read once
// from layout_tables.csv compiled into the program.
#include "display/BuJu.h"

#include <QString>

namespace vx {

enum class LayoutFamily {
    Column,          // types 2, 8
    Grid,            // types 1, 3, 9
    PictureFirst,    // types 4, 6, 10, 12
    PictureFirstNoE, // types 5, 7, 11, 13
    Stem,            // types 0, 14, 15 and every other code
};

LayoutFamily layoutFamilyOf(int typeCode);
// The name a family carries in the table file ("column", "grid", "picture", "picture_no_e", "stem").
const char* layoutFamilyName(LayoutFamily family);

// The member for a family, one of the seven class codes and the picture flag; every
// field but OkErr* is set. nullptr when the class is none of the seven.
const BuJuBlock* layoutMember(LayoutFamily family, int screenClass, bool hasPicture);

// The table file's text as compiled into the program (for its own checks).
QString layoutTableText();

} // namespace vx
