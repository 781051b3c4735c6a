#pragma once
// A two-level column header: columns side by side that the model gives the same band
// (headerData with kHeaderBandRole) share one upper cell captioned with it, and show their
// own captions below; a column without a band shows its caption over both levels.
#include "core/grid/list_grid_model.h"

#include <QHeaderView>

constexpr int kHeaderBandRole = kListBandRole;

class BandedHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit BandedHeader(QWidget* parent = nullptr);

    QString bandOf(int logicalIndex) const;
    // The shown sections next to each other in view order that share the section's band,
    // as the first and last logical index; the section alone when it has no band.
    std::pair<int, int> bandRun(int logicalIndex) const;
    // Where the section's band cell stands in the header, the whole run wide; an empty
    // rectangle for a section without a band.
    QRect bandRect(int logicalIndex) const;

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    void paintCell(QPainter* painter, const QRect& rect, int logicalIndex, const QString& text) const;
    int neighbour(int visual, int step) const;
};
