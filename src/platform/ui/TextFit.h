#pragma once
// Widths in twips that a control needs to show a text whole in the font it uses. The
// design's widths were made for the fonts of another system; the families installed
// here (and their Latin fallbacks) can be wider, so windows that lay out a row of
// labels and boxes take the larger of the design's width and the measured one.
class QAbstractButton;
class QLabel;
class QLineEdit;
class QString;

namespace vx::ui {

// The label's own text.
int labelWidthTwips(const QLabel* label, int designWidth);
// A one-line box showing sample (the longest text it is meant to show).
int lineEditWidthTwips(const QLineEdit* box, const QString& sample, int designWidth);
// A push button's caption on one line (its mnemonic marker not counted) with its icon.
int buttonWidthTwips(const QAbstractButton* button, int designWidth);
// Whether the button shows its caption whole on one line at its present width.
bool buttonCaptionFits(const QAbstractButton* button);

} // namespace vx::ui
