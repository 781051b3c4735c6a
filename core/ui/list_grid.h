#pragma once
// The grid of a list screen, attached to a table view that a form (or a list window) owns:
// declared columns over a ListGridModel, a check-all box on the check column's header,
// footers under their columns, row colours, double click or Enter to the owner's action,
// column order and widths kept in the window's INI section, and the Excel download.
// Dialogs and pages use it alone; list windows build one per list.
#include "core/grid/grid_export.h"
#include "core/grid/list_grid_model.h"

#include <QObject>
#include <QPointer>

class ColumnFit;
class IniFile;
class QCheckBox;
class QLabel;
class QTableView;
class QWidget;

class ListGrid : public QObject {
    Q_OBJECT
public:
    // footerHost, when given, is a strip below the view that receives one label per footer.
    ListGrid(QTableView* view, ListGridSpec spec, QWidget* footerHost = nullptr);

    ListGridModel* model() const { return model_; }
    QTableView* view() const { return view_; }

    // The record of the current row, -1 when none.
    int currentRecord() const;
    // Makes the row of the record current; false when it is filtered out or missing.
    bool selectRecord(int recordIndex);
    // The record whose grid column holds the key, -1 when none.
    int findRecord(int gridColumn, const QString& key) const;

    void restoreColumns(const IniFile& ini, const QString& section);
    void saveColumns(IniFile& ini, const QString& section) const;
    // Restores the columns from the program's INI section now and saves them whenever the
    // grid is hidden (its dialog or window closed), for a grid that no list window looks after.
    void keepColumns(const QString& section);

    // "엑셀": the rows shown and the declared columns, through the shared save dialogue of
    // the view kind the screen names.
    bool exportXls(const QString& defaultName, GridViewKind kind = GridViewKind::DBTable) const;
    // The same with only the columns the view shows, so that columns the screen hid (codes,
    // the days past a month's end) stay out of the file.
    bool exportShownXls(const QString& defaultName, GridViewKind kind = GridViewKind::DBTable) const;

    QCheckBox* checkAllBox() const;
    QLabel* footerLabel(int declared) const;

signals:
    // Double click (any button but the right one) or Enter on a row.
    void activated(int recordIndex);
    // The rows shown changed: footers and counts follow.
    void rowsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateFooters();
    void updateCheckAll();
    void placeOverlays();

    // The room a footer label leaves at its column's right edge.
    static constexpr int kFooterInset = 4;

    QTableView* view_;
    ListGridModel* model_;
    ColumnFit* fit_ = nullptr;
    QPointer<QCheckBox> checkAll_;
    QPointer<QWidget> footerHost_;
    QList<QLabel*> footers_;   // by declared column, null where none
    QString keptSection_;      // where keepColumns() saves; empty: the owner saves
};
