#pragma once
// The study screen's header: the answer counters, the points, the category and the type
// of the question. Each label keeps its place from the layout block and gets, once for
// the whole study, the width of the widest text it may show, so that moving from one
// question to the next never cuts a text short.
#include <QFontMetrics>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

namespace vx::study {

// The category label's text: the category name alone, or "category～stage" when the
// question has a stage (a code above "0" and a name above two blanks).
QString categoryCaption(const QString& category, const QString& stageName, const QString& stageCode);

// Pixels a one-line label needs for text.
int textWidth(const QFontMetrics& fm, const QString& text);
int widestText(const QFontMetrics& fm, const QStringList& texts);
// An answer counter of nine digits.
int counterWidth(const QFontMetrics& fm);
// Points as shown ("0.0"), up to three whole digits: more than any chooser value.
int pointsWidth(const QFontMetrics& fm);
// The widest category caption the stored category and stage names can make.
int categoryWidth(const QFontMetrics& fm, const QStringList& categories, const QStringList& stages);

// How a header label stands in its place.
enum class HeaderAlign {
    Left,      // from its Left, as wide as its widest text allows within the room to the next label
    Centre,    // across the room to the next label, the text centred (the "/" of the counters)
    EndsAtNext // right-aligned against the next label; grows leftwards, at most to the previous one
};

struct HeaderSlot {
    int left = 0; // designed place, pixels
    int top = 0;
    int width = 0; // of the widest text
    int height = 0;
    HeaderAlign align = HeaderAlign::Left;
};

// The rectangle of each slot, in the order given. Labels of one row (the same Top) never
// overlap and none passes rightEdge: a label is cut at the next one, and a row that
// would pass the edge moves left as far as the gaps between its labels allow. A label
// narrower than its widest text is one whose room the layout makes too small.
QList<QRect> placeHeader(const QList<HeaderSlot>& places, int rightEdge);

} // namespace vx::study
