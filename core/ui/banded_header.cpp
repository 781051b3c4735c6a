/*
 * Draws a horizontal header of double height, in which a banded section paints its part of the
 * shared band cell above its own caption. bandOf asks the model, bandRun widens a section to its
 * neighbours of the same band, and bandRect turns that run into pixels for paintSection. The class
 * stores none of this, so each paint works from the current order, widths and hidden sections.
 */
#include "core/ui/banded_header.h"

#include <QPainter>
#include <QStyleOptionHeader>

BandedHeader::BandedHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    // A QHeaderView made directly is not clickable by default, and sectionClicked would not be
    // emitted.
    setSectionsClickable(true);
    setHighlightSections(false);
}

QString BandedHeader::bandOf(int logicalIndex) const {
    // With no model set, each section counts as having no band.
    return model() ? model()->headerData(logicalIndex, orientation(), kHeaderBandRole).toString() : QString();
}

// The next shown section in view order, -1 past either end.
int BandedHeader::neighbour(int visual, int step) const {
    // Walks visual positions but returns a logical index. Hidden sections are stepped over, so a
    // hidden column does not split a band.
    for (int v = visual + step; v >= 0 && v < count(); v += step) {
        const int logical = logicalIndex(v);
        if (!isSectionHidden(logical))
            return logical;
    }
    return -1;
}

std::pair<int, int> BandedHeader::bandRun(int logicalIndex) const {
    const QString band = bandOf(logicalIndex);
    int first = logicalIndex;
    int last = logicalIndex;
    if (band.isEmpty())
        return {first, last};
    // Neighbours are looked up by visual position because sections can be moved. For the same
    // reason first may be a larger logical index than last, so the pair is no range to count
    // through.
    for (int n = neighbour(visualIndex(first), -1); n >= 0 && bandOf(n) == band;
         n = neighbour(visualIndex(n), -1))
        first = n;
    for (int n = neighbour(visualIndex(last), 1); n >= 0 && bandOf(n) == band;
         n = neighbour(visualIndex(n), 1))
        last = n;
    return {first, last};
}

QRect BandedHeader::bandRect(int logicalIndex) const {
    if (bandOf(logicalIndex).isEmpty())
        return {};
    const auto [first, last] = bandRun(logicalIndex);
    // Viewport positions take scrolling into account and may be negative: a run from -40 whose
    // last section starts at 60 and is 80 wide gives left -40 and width 180.
    const int left = sectionViewportPosition(first);
    const int right = sectionViewportPosition(last) + sectionSize(last);
    return QRect(left, 0, right - left, height() / 2);
}

QSize BandedHeader::sectionSizeFromContents(int logicalIndex) const {
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    // Doubled for sections without a band too, so each hint leaves room for both levels.
    size.setHeight(size.height() * 2);
    return size;
}

void BandedHeader::paintCell(QPainter* painter, const QRect& rect, int logicalIndex,
                             const QString& text) const {
    QStyleOptionHeader option;
    // Fills in the header's general state first; the values of this cell must be set after it.
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.text = text;
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
}

void BandedHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const QString band = bandOf(logicalIndex);
    if (band.isEmpty()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    const int upper = rect.height() / 2;
    // Each section paints its part of the band cell, so the caption stays centred over the
    // whole run however far the grid is scrolled.
    QRect cell = bandRect(logicalIndex);
    // bandRect measures from the header's top, so the cell is moved to the rectangle being
    // painted. setTop alone also changes the height, which is why setHeight follows.
    cell.setTop(rect.top());
    cell.setHeight(upper);
    painter->save();
    // The cell spans the whole run, so without this clip each section would paint over its
    // neighbours' upper halves. Intersecting keeps a clip the painter already has, and restore
    // lifts this one before the lower half is drawn.
    painter->setClipRect(QRect(rect.left(), rect.top(), rect.width(), upper), Qt::IntersectClip);
    paintCell(painter, cell, logicalIndex, band);
    painter->restore();
    // The lower part takes the remainder, so an odd height leaves no gap: 41 splits into 20 and
    // 21.
    QHeaderView::paintSection(
        painter, QRect(rect.left(), rect.top() + upper, rect.width(), rect.height() - upper), logicalIndex);
}
