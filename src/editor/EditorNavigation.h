#pragma once
// Go: the jump to a typed position. The target is the typed text's number taken to the
// nearest whole number (halves to even), raised to 1 and lowered to the count shown.
#include <QString>

namespace vx::editor {

struct GoStep {
    bool moves = false; // an empty target moves nowhere
    int target = 1;     // 1-based position to show (0 only when the count is 0)
    QString shown;      // the text the position box shows afterwards
};

GoStep goStep(const QString& typed, int total);

} // namespace vx::editor
