#pragma once
// Placing a control from layout-block values given in twips.
class QWidget;

namespace vx {

// Moves and sizes w to the twips rectangle (converted at 15 twips to the pixel).
void applyGeometry(QWidget* w, int left, int top, int width, int height);
// The same, then shows or hides it.
void applyGeometry(QWidget* w, int left, int top, int width, int height, bool visible);
// A rule drawn from (x1, y1) to (x2, y2) in twips, for a line widget at least one
// pixel thick (horizontal or vertical rules only).
void applyLine(QWidget* w, int x1, int x2, int y1, int y2);

} // namespace vx
