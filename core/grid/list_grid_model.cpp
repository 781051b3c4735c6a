/*
 * Turns a list's declaration into a grid model and formats its cells and footers. The declaration
 * is translated once, at construction, into an optional check column, the declared columns and
 * then the hidden raw ones, and makeRecord lays out records the same way. Records hold plain
 * texts; data() and the footer methods format them when asked. Ticks live outside the records, in
 * flags kept by record index, so sorting and filtering leave each tick with its record.
 */
#include "core/grid/list_grid_model.h"

#include "core/text/date_text.h"
#include "core/text/number_text.h"
#include "core/text/phone_text.h"
#include "core/text/vcl_color.h"

namespace {
ListColumn declare(const QString& caption, int width, ListColumn::Format format) {
    ListColumn c;
    c.caption = caption;
    c.width = width;
    c.format = format;
    return c;
}

bool isAmount(ListColumn::Format f) { return f == ListColumn::Format::Integer || f == ListColumn::Format::Money; }

// A rate with one decimal and grouped thousands; a text that is no number stays as it is.
QString rateText(const QString& raw) {
    bool ok = false;
    const double v = raw.trimmed().toDouble(&ok);
    if (!ok)
        return raw;
    return groupedNumber(v, 1);
}

// Money in whole won with grouped thousands; an amount kept with its decimals is rounded for
// the eye only, the cell keeps the exact value. A text that is no number stays as it is.
QString moneyText(const QString& raw) {
    const std::optional<qint64> units = exactAmountUnits(raw);
    // The blank test keeps an empty cell empty, whatever the amount parser answers for it.
    return units && !raw.trimmed().isEmpty() ? groupedNumber(roundedWon(*units)) : raw;
}
} // namespace

ListColumn ListColumn::text(const QString& caption, int width) { return declare(caption, width, Format::Text); }
ListColumn ListColumn::integer(const QString& caption, int width) {
    return declare(caption, width, Format::Integer);
}
ListColumn ListColumn::money(const QString& caption, int width) { return declare(caption, width, Format::Money); }
ListColumn ListColumn::grouped(const QString& caption, int width) { return declare(caption, width, Format::Grouped); }
ListColumn ListColumn::date(const QString& caption, int width) { return declare(caption, width, Format::Date); }
ListColumn ListColumn::phone(const QString& caption, int width) { return declare(caption, width, Format::Phone); }
ListColumn ListColumn::rate(const QString& caption, int width) { return declare(caption, width, Format::Rate); }
// Changes the column in place and returns it, so calls chain onto a factory, as in
// money(...).sum().inUnit(...). On a temporary the reference dies with the full expression, so the
// column must be copied within it.
ListColumn& ListColumn::under(const QString& bandCaption) {
    band = bandCaption;
    return *this;
}
ListColumn& ListColumn::sum() {
    footer = Footer::Sum;
    return *this;
}
ListColumn& ListColumn::count() {
    footer = Footer::Count;
    return *this;
}
ListColumn& ListColumn::inUnit(const QString& unitText) {
    unit = unitText;
    return *this;
}

// A column has one footer kind, so the last call among sum(), count() and footerCaption() wins.
ListColumn& ListColumn::footerCaption(const QString& text) {
    footer = Footer::Caption;
    footerText = text;
    return *this;
}

// The order here fixes the column indices used everywhere else: with a check column, three
// declared and two raw columns, the check is 0, the declared ones 1 to 3 and the raw ones 4 and 5.
QList<GridColumn> ListGridModel::gridColumns(const ListGridSpec& spec) {
    QList<GridColumn> out;
    if (spec.checkColumn) {
        GridColumn check = GridColumn::text(QString(), 24);
        check.name = QStringLiteral("#check");
        check.alignment = Qt::AlignCenter;
        out.append(check);
    }
    for (const ListColumn& c : spec.columns) {
        GridColumn g = GridColumn::text(c.caption, c.width);
        if (isAmount(c.format)) {
            g.format = c.format == ListColumn::Format::Money ? GridColumn::Format::Money : GridColumn::Format::Integer;
            g.alignment = Qt::AlignRight | Qt::AlignVCenter;
        } else if (c.format == ListColumn::Format::Rate || c.format == ListColumn::Format::Grouped) {
            // A numeric format makes the base sort by value, so 9 comes before 10; the shown text
            // of these two is made in data().
            g.format = GridColumn::Format::Number;
            g.alignment = Qt::AlignRight | Qt::AlignVCenter;
        } else if (c.format != ListColumn::Format::Text) {
            // Dates and phone numbers are only centred; to the base they remain text and sort as
            // text.
            g.alignment = Qt::AlignCenter;
        }
        out.append(g);
    }
    for (int i = 0; i < spec.rawColumns; ++i)
        out.append(GridColumn::hidden(QStringLiteral("#raw%1").arg(i)));
    return out;
}

// The base is built before spec_ exists, so the columns come from the parameter, which is moved
// from only afterwards.
ListGridModel::ListGridModel(ListGridSpec spec, QObject* parent)
    : GridModel(gridColumns(spec), parent), spec_(std::move(spec)) {}

void ListGridModel::clear() {
    // Flags go by record index, so old ones left here would tick whichever new records took the
    // same places.
    checks_.clear();
    GridModel::clear();
}

void ListGridModel::setRecords(QList<QStringList> records) {
    checks_.clear();
    GridModel::setRecords(std::move(records));
}

// Gives a record of full width whatever the input lengths: missing values become empty and surplus
// ones are dropped. With a check column, two declared and two raw columns, {"a"} and {"x", "y",
// "z"} give "", "a", "", "x", "y".
QStringList ListGridModel::makeRecord(const QStringList& declaredValues, const QStringList& replyRow) const {
    QStringList record;
    record.reserve(rawBase() + spec_.rawColumns);
    if (spec_.checkColumn)
        record.append(QString());
    for (int i = 0; i < spec_.columns.size(); ++i)
        record.append(declaredValues.value(i));
    for (int i = 0; i < spec_.rawColumns; ++i)
        record.append(replyRow.value(i));
    return record;
}

bool ListGridModel::hasBands() const {
    for (const ListColumn& c : spec_.columns)
        if (!c.band.isEmpty())
            return true;
    return false;
}

// Shifts a grid column to its declared index; the check column falls below 0 and the raw columns
// past the end, so both get an empty band.
QString ListGridModel::bandOf(int gridColumn) const {
    const int declared = gridColumn - firstColumn();
    return declared >= 0 && declared < spec_.columns.size() ? spec_.columns.at(declared).band : QString();
}

ListColumn::Format ListGridModel::formatOf(int gridColumn) const {
    const int declared = gridColumn - firstColumn();
    return declared >= 0 && declared < spec_.columns.size() ? spec_.columns.at(declared).format
                                                            : ListColumn::Format::Text;
}

// The flags may be shorter than the record list, since they grow only when a tick is set; a record
// past their end is unchecked.
bool ListGridModel::isChecked(int recordIndex) const {
    return recordIndex >= 0 && size_t(recordIndex) < checks_.size() && checks_[size_t(recordIndex)];
}

void ListGridModel::setChecked(int recordIndex, bool checked) {
    // An unchanged state returns early, so no signal goes out for it.
    if (!spec_.checkColumn || recordIndex < 0 || recordIndex >= recordCount() || isChecked(recordIndex) == checked)
        return;
    if (checks_.size() < size_t(recordCount()))
        checks_.resize(size_t(recordCount()), 0);
    checks_[size_t(recordIndex)] = checked ? 1 : 0;
    const int row = rowOfRecord(recordIndex);
    // A record the filter hides has no cell to repaint, but its tick still changes and
    // checksChanged still goes out.
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, 0), {Qt::CheckStateRole});
    emit checksChanged();
}

// Touches only the rows in view: with 10 records and 3 shown, 3 flags are set and the other 7 keep
// what they had.
void ListGridModel::setAllChecked(bool checked) {
    if (!spec_.checkColumn)
        return;
    if (checks_.size() < size_t(recordCount()))
        checks_.resize(size_t(recordCount()), 0);
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row)
        checks_[size_t(recordOfRow(row))] = checked ? 1 : 0;
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, 0), {Qt::CheckStateRole});
    emit checksChanged();
}

bool ListGridModel::allShownChecked() const {
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row)
        if (!isChecked(recordOfRow(row)))
            return false;
    // An empty view counts as not all checked.
    return rows > 0;
}

// Lists ticked records in record order, including those the filter hides now.
QList<int> ListGridModel::checkedRecords() const {
    QList<int> out;
    for (size_t i = 0; i < checks_.size(); ++i)
        if (checks_[i])
            out.append(int(i));
    return out;
}

// Counts and sums cover the rows in view, so a filter changes them. The index is into the declared
// columns and must be in range; footerText checks it first.
qint64 ListGridModel::footerValue(int declared) const {
    const ListColumn& c = spec_.columns.at(declared);
    const int rows = rowCount();
    if (c.footer == ListColumn::Footer::Count)
        return rows;
    if (c.footer != ListColumn::Footer::Sum)
        return 0;
    // The exact amounts add up and only the total is rounded: rows of 10,000.5 won sum to
    // 30,001.5, shown 30,002, never the sum of rows each rounded first.
    qint64 units = 0;
    const int col = column(declared);
    for (int row = 0; row < rows; ++row)
        units += amountUnitsOrZero(value(recordOfRow(row), col));
    return roundedWon(units);
}

QString ListGridModel::footerText(int declared) const {
    if (declared < 0 || declared >= spec_.columns.size())
        return QString();
    const ListColumn& c = spec_.columns.at(declared);
    switch (c.footer) {
    case ListColumn::Footer::None:
        return QString();
    case ListColumn::Footer::Count:
        // A throwaway money column borrows the base's grouping, so 1234 rows read "1,234건".
        return GridModel::formatValue(GridColumn::money(QString()), QString::number(footerValue(declared))) +
               QStringLiteral("건");
    case ListColumn::Footer::Caption:
        return c.footerText;
    case ListColumn::Footer::Sum:
        // Grouped as the money cells are.
        return GridModel::formatValue(GridColumn::money(QString()), QString::number(footerValue(declared)));
    }
    return QString();
}

QVariant ListGridModel::data(const QModelIndex& idx, int role) const {
    const int rec = recordOfRow(idx.row());
    if (rec < 0)
        return QVariant();
    if (isCheckColumn(idx.column())) {
        if (role == Qt::CheckStateRole)
            return int(isChecked(rec) ? Qt::Checked : Qt::Unchecked);
        // The check cell has no text, only its box; other roles, such as the row colour, still go
        // on below.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return QVariant();
    }
    if (role == Qt::BackgroundRole && spec_.rowColor) {
        const qint32 color = spec_.rowColor(record(rec));
        // The window side turns the VCL value into a brush.
        return color == kVclNone ? QVariant() : QVariant(color);
    }
    if (role == Qt::DisplayRole) {
        const int declared = idx.column() - firstColumn();
        if (declared >= 0 && declared < spec_.columns.size()) {
            const QString raw = value(rec, idx.column());
            // These four formats return at once, so a unit declared on such a column is not shown.
            switch (spec_.columns.at(declared).format) {
            case ListColumn::Format::Date:
                return FormatDateText(raw);
            case ListColumn::Format::Phone:
                return MaskPhoneNumber(raw);
            case ListColumn::Format::Rate:
                return rateText(raw);
            case ListColumn::Format::Grouped:
                return groupedAsReceived(raw);
            default:
                break;
            }
            const ListColumn& c = spec_.columns.at(declared);
            QString shown = c.format == ListColumn::Format::Money ? moneyText(raw) : GridModel::data(idx, role).toString();
            // The unit follows only a non-empty text, so a blank cell does not show a lone unit.
            return shown.isEmpty() || c.unit.isEmpty() ? shown : shown + c.unit;
        }
    }
    return GridModel::data(idx, role);
}

QVariant ListGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == kListBandRole && orientation == Qt::Horizontal)
        return bandOf(section);
    return GridModel::headerData(section, orientation, role);
}

bool ListGridModel::setData(const QModelIndex& idx, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !isCheckColumn(idx.column()))
        return GridModel::setData(idx, value, role);
    const int rec = recordOfRow(idx.row());
    if (rec < 0)
        return false;
    // Only Checked ticks the record; a partial state unticks it. setChecked sends the signals, so
    // none are sent here.
    setChecked(rec, value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags ListGridModel::flags(const QModelIndex& idx) const {
    Qt::ItemFlags f = GridModel::flags(idx);
    // Qt's standard delegate toggles a box only on items with this flag; without it clicks would
    // never reach setData.
    if (isCheckColumn(idx.column()))
        f |= Qt::ItemIsUserCheckable;
    return f;
}
