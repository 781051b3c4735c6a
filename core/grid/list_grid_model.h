#pragma once
// The grid of a list screen over the one grid model: an optional check column first, the
// declared columns, then the whole reply row in hidden raw columns, which the dialogs opened
// from the list read by reply column. Footers, row colours and checks follow the rows the
// filter shows, never the records filtered out.
#include "core/grid/grid_model.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct ListColumn {
    enum class Format { Text, Integer, Money, Rate, Date, Phone, Grouped };
    enum class Footer { None, Sum, Count, Caption };

    QString caption;
    // The upper header of a two-level header; columns side by side under one band share it,
    // and a column without one shows its caption over both levels.
    QString band;
    int width = 80;
    Format format = Format::Text;
    Footer footer = Footer::None;
    QString footerText;   // the footer of a Caption footer
    QString unit;         // shown after a number cell's grouped value ("원"); never in the footer

    static ListColumn text(const QString& caption, int width = 80);
    static ListColumn integer(const QString& caption, int width = 80);
    static ListColumn money(const QString& caption, int width = 80);
    static ListColumn date(const QString& caption, int width = 80);
    static ListColumn phone(const QString& caption, int width = 100);   // masked but the last four
    static ListColumn rate(const QString& caption, int width = 80);     // one decimal, thousands grouped
    // A number as received, only its thousands grouped ("-2000.50" shows "-2,000.50").
    static ListColumn grouped(const QString& caption, int width = 80);
    ListColumn& sum();
    ListColumn& under(const QString& bandCaption);
    ListColumn& count();
    // A fixed text under the column ("합계" beside the sums).
    ListColumn& footerCaption(const QString& text);
    // A unit after every number the cells show ("1,500원"); the value kept stays the number.
    ListColumn& inUnit(const QString& unitText);
};

// The header role under which the model gives a column's band (the banded header reads it).
constexpr int kListBandRole = Qt::UserRole + 40;

struct ListGridSpec {
    bool checkColumn = false;
    QList<ListColumn> columns;
    int rawColumns = 0;   // reply columns kept hidden after the declared ones
    // The row's background as a VCL colour; kVclNone (or no rule) keeps the grid's own.
    std::function<qint32(const QStringList& record)> rowColor;
};

class ListGridModel : public GridModel {
    Q_OBJECT
public:
    explicit ListGridModel(ListGridSpec spec, QObject* parent = nullptr);

    const ListGridSpec& spec() const { return spec_; }
    // Grid column of declared column i, and of reply column c among the raw ones.
    int column(int declared) const { return firstColumn() + declared; }
    int rawColumn(int replyColumn) const { return rawBase() + replyColumn; }
    int firstColumn() const { return spec_.checkColumn ? 1 : 0; }
    int rawBase() const { return firstColumn() + int(spec_.columns.size()); }
    bool isCheckColumn(int gridColumn) const { return spec_.checkColumn && gridColumn == 0; }
    // Whether any declared column stands under a band, and the band of a grid column.
    bool hasBands() const;
    QString bandOf(int gridColumn) const;
    // The format a grid column was declared with; Text for the check and raw columns.
    ListColumn::Format formatOf(int gridColumn) const;

    // New records drop the checks of the old ones.
    void clear();
    void setRecords(QList<QStringList> records);

    // A record laid out for this grid: the declared values, then the reply row as raw columns.
    QStringList makeRecord(const QStringList& declaredValues, const QStringList& replyRow = {}) const;

    bool isChecked(int recordIndex) const;
    void setChecked(int recordIndex, bool checked);
    // Sets the check of every row shown; rows filtered out keep theirs.
    void setAllChecked(bool checked);
    QList<int> checkedRecords() const;
    // True when there are rows shown and every one of them is checked.
    bool allShownChecked() const;

    // The footer of a declared column over the rows shown: a sum or a count, "" for none.
    QString footerText(int declared) const;
    qint64 footerValue(int declared) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Also each column's band under kListBandRole.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void checksChanged();

private:
    static QList<GridColumn> gridColumns(const ListGridSpec& spec);

    ListGridSpec spec_;
    std::vector<char> checks_;   // by record; records past its end are unchecked
};
