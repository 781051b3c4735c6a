/*
 * Answers an export's questions straight from a live grid model. Columns are translated into
 * export terms, texts are fetched by record index, and the view is handed over as a list of those
 * indices. Nothing is cached, so the model should not change between the calls of one export.
 */
#include "core/grid/grid_model_export.h"

GridModelExport::GridModelExport(const GridModel& model, GridViewKind kind, std::function<bool(int)> selected)
    : model_(model), kind_(kind), selected_(std::move(selected)) {}

int GridModelExport::columnCount() const { return int(model_.columns().size()); }

namespace {
// Only the horizontal part survives: AlignRight | AlignVCenter gives Right, and anything neither
// right nor centred, justified included, falls to Left.
GridAlignment alignmentOf(Qt::Alignment a) {
    if (a & Qt::AlignRight)
        return GridAlignment::Right;
    if (a & Qt::AlignHCenter)
        return GridAlignment::Center;
    return GridAlignment::Left;
}
} // namespace

GridExportColumn GridModelExport::column(int index) const {
    const GridColumn& c = model_.columns().at(index);
    GridExportColumn out;
    out.caption = c.caption;
    out.width = c.width;
    out.visible = c.visible;
    out.alignment = alignmentOf(c.alignment);
    if (c.format != GridColumn::Format::Text) {
        out.kind = GridValueKind::Number;
        if (c.format == GridColumn::Format::Money)
            out.numberFormat = QStringLiteral("#,##0");
    }
    return out;
}

int GridModelExport::recordCount() const { return model_.recordCount(); }

QString GridModelExport::cellText(int record, int column) const { return model_.value(record, column); }

// Entry i is the record shown in row i, so a filtered-out record is absent and the sort order is
// kept.
std::vector<int> GridModelExport::viewRecords() const {
    std::vector<int> out;
    out.reserve(size_t(model_.rowCount()));
    for (int row = 0; row < model_.rowCount(); ++row)
        out.push_back(model_.recordOfRow(row));
    return out;
}

bool GridModelExport::isRecordSelected(int record) const { return selected_ ? selected_(record) : true; }
