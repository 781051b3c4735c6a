#pragma once
// One page of the statistics window: its panel of choices (scope, period, service kind)
// over a list pane of the kit, its search and its "엑셀다운". The eight pages are this class
// with the eight definitions of stat_pages.
#include "reports/stat_pages.h"
#include "ui_stat_panel.h"

#include <QHash>
#include <QWidget>

class ListPane;
class QMenu;

class StatPage : public QWidget, public Ui::StatPanel {
    Q_OBJECT
public:
    StatPage(const statpages::PageDef& def, ListPane* pane);

    const statpages::PageDef& def() const { return def_; }
    ListPane* pane() const { return pane_; }

    // Fills the scope lists and sets the default period; the store lists wait for a branch.
    void prepare();
    void search();
    void exportXls();
    // The branch name list was clicked: the store pair offers that branch's stores.
    void fillStores();
    void applyPreset(int tag);
    QMenu* presetMenu() const { return presets_; }

    // The values of the last search, in the order the procedure takes them.
    const QStringList& values() const { return values_; }
    // The last search's value of a procedure input by its name (WireNameError when the page
    // has none: the search has not run, or the name is not the page's).
    QString value(const QString& input) const;
    // The grid row of the next reply row of the running search.
    QStringList gridRow(const QStringList& reply);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool readPeriod(QString& from, QString& to) const;
    QString serviceKind() const;

    statpages::PageDef def_;
    ListPane* pane_;
    QMenu* presets_ = nullptr;
    QStringList values_;
    QHash<QString, QString> criteria_;
    QString distributorName_;
    int position_ = 0;
    bool checkingDate_ = false;
};
