#include "study/StudyHeader.h"

#include <algorithm>
#include <numeric>

namespace vx::study {

QString categoryCaption(const QString& category, const QString& stageName, const QString& stageCode)
{
    if (QString::compare(stageName, QStringLiteral("  ")) > 0 && QString::compare(stageCode, QStringLiteral("0")) > 0)
        return category.trimmed() + QStringLiteral("～") + stageName.trimmed();
    return category;
}

int textWidth(const QFontMetrics& fm, const QString& text)
{
    // As a label measures its own text, so that the two agree to the pixel.
    return fm.boundingRect(QRect(0, 0, 100000, 1000), Qt::AlignLeft | Qt::TextSingleLine, text).width();
}

int widestText(const QFontMetrics& fm, const QStringList& texts)
{
    int widest = 0;
    for (const QString& t : texts)
        widest = std::max(widest, textWidth(fm, t));
    return widest;
}

namespace {

// The widest text of `digits` digits, followed by tail.
int widestDigits(const QFontMetrics& fm, int digits, const QString& tail = {})
{
    int widest = 0;
    for (char16_t d = u'0'; d <= u'9'; ++d)
        widest = std::max(widest, textWidth(fm, QString(digits, QChar(d)) + tail));
    return widest;
}

QString widestOf(const QFontMetrics& fm, const QStringList& texts)
{
    QString widest;
    int width = -1;
    for (const QString& t : texts) {
        const int w = textWidth(fm, t.trimmed());
        if (w > width) {
            width = w;
            widest = t.trimmed();
        }
    }
    return widest;
}

} // namespace

int counterWidth(const QFontMetrics& fm) { return widestDigits(fm, 9); }

int pointsWidth(const QFontMetrics& fm) { return widestDigits(fm, 3, QStringLiteral(".9")); }

int categoryWidth(const QFontMetrics& fm, const QStringList& categories, const QStringList& stages)
{
    const int alone = widestText(fm, categories);
    if (categories.isEmpty() || stages.isEmpty())
        return alone;
    return std::max(alone, textWidth(fm, widestOf(fm, categories) + QStringLiteral("～") + widestOf(fm, stages)));
}

namespace {

int rightOf(const QRect& r) { return r.x() + r.width(); }

// One row, its slots in the order of their Lefts.
QList<QRect> placeRow(const QList<HeaderSlot>& row, int rightEdge)
{
    const qsizetype n = row.size();
    QList<QRect> rects(n);
    const auto nextLeft = [&](qsizetype k) { return k + 1 < n ? row[k + 1].left : rightEdge; };
    // At the designed places, each as wide as its widest text up to the next label; the
    // counter before "/" ends at it.
    for (qsizetype k = 0; k < n; ++k) {
        const HeaderSlot& s = row[k];
        const int previousRight = k > 0 ? rightOf(rects[k - 1]) : 0;
        int left = std::max(s.left, previousRight);
        int width = k + 1 < n ? std::min(s.width, nextLeft(k) - left) : s.width;
        if (s.align == HeaderAlign::EndsAtNext) {
            left = std::max(previousRight, std::min(left, nextLeft(k) - s.width));
            width = nextLeft(k) - left;
        }
        rects[k] = QRect(left, s.top, std::max(0, width), s.height);
    }
    // A row that passes the window's edge moves left, the last label first, as far as
    // the free space between its labels (and before the first) allows.
    const int overflow = n > 0 ? rightOf(rects[n - 1]) - rightEdge : 0;
    if (overflow > 0) {
        const auto gapBefore = [&rects](qsizetype k) { return rects[k].x() - (k > 0 ? rightOf(rects[k - 1]) : 0); };
        int room = 0;
        for (qsizetype k = 0; k < n; ++k)
            room += std::max(0, gapBefore(k));
        int shift = std::min(overflow, room);
        for (qsizetype k = n - 1; k >= 0 && shift > 0; --k) {
            const int gap = std::max(0, gapBefore(k));
            rects[k].translate(-shift, 0);
            shift -= gap;
        }
    }
    // Nothing overlaps its neighbour or passes the edge; "/" takes the room up to the
    // next label, its text centred.
    for (qsizetype k = 0; k < n; ++k) {
        const int previousRight = k > 0 ? rightOf(rects[k - 1]) : 0;
        const int limit = k + 1 < n ? rects[k + 1].x() : rightEdge;
        const int left = std::max(rects[k].x(), previousRight);
        const int right = row[k].align == HeaderAlign::Centre ? limit : std::min(rightOf(rects[k]), limit);
        rects[k].setLeft(left);
        rects[k].setWidth(std::max(0, right - left));
    }
    return rects;
}

} // namespace

QList<QRect> placeHeader(const QList<HeaderSlot>& places, int rightEdge)
{
    QList<QRect> rects(places.size());
    QList<qsizetype> order(places.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&places](qsizetype a, qsizetype b) {
        return places[a].top != places[b].top ? places[a].top < places[b].top : places[a].left < places[b].left;
    });
    for (qsizetype first = 0; first < order.size();) {
        qsizetype end = first;
        QList<HeaderSlot> row;
        while (end < order.size() && places[order[end]].top == places[order[first]].top)
            row.append(places[order[end++]]);
        const QList<QRect> placed = placeRow(row, rightEdge);
        for (qsizetype k = 0; k < placed.size(); ++k)
            rects[order[first + k]] = placed[k];
        first = end;
    }
    return rects;
}

} // namespace vx::study
