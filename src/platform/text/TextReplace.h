#pragma once
// Replacement passes that stay linear in the text's length: QString::replace moves the
// tail of the text for every batch of matches that grow it, which turns a file of
// several megabytes into seconds of copying.
#include <QString>
#include <QStringView>

namespace vx {

// One pass: every non-overlapping occurrence of `from`, left to right and
// case-sensitively, becomes `to`; text written by the pass is not searched again.
QString replaceOnePass(const QString& text, QStringView from, QStringView to);

// Every run of more than `keep` copies of `unit` cut to `keep` copies: what replacing
// keep+1 copies by `keep`, repeated until none is left, gives.
QString capRuns(const QString& text, QChar unit, int keep);

} // namespace vx
