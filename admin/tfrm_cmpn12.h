#pragma once
// The neighbourhoods a store delivers to: candidates from the region data in memory on the
// left, the store's stored neighbourhoods on the right; ticked rows are added or removed one
// request each.
#include "admin/area_candidates.h"
#include "admin/store_keyed_dialog.h"
#include "core/ui/feature_window.h"
#include "ui_tfrm_cmpn12.h"

#include <QDialog>
#include <QPointer>

class Tfrm_CMPN12 : public QDialog, public Ui::Tfrm_CMPN12, public FeatureWindow, public StoreKeyedDialog {
    Q_OBJECT
public:
    explicit Tfrm_CMPN12(QWidget* owner = nullptr);

    void setStoreKeys(const QString& brCode, const QString& stCode, const QString& stName,
                      const QString& tel050) override;

    // The left list for a consonant button's caption, or "전체".
    void proc_AreaFilter(const QString& caption);
    void btnSearchClick();
    void proc_StoreAreaLoad();
    void btnAddClick();
    void btnDeleteClick();
    void cxViewAreaCellClick(int row);
    void cxViewStAreaCellClick(int row);
    void cxViewAreaCellDblClick(int);
    void cxViewStAreaCellDblClick(int);
    void ColumnHeaderClick(QTableWidget* list, int column);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Column { Check, District, Dong, Province };
    static void setupList(QTableWidget* list);
    static void appendArea(QTableWidget* list, const AreaCandidate& area);
    static bool ticked(const QTableWidget* list, int row);
    static void toggle(QTableWidget* list, int row);
    static void tickAll(QTableWidget* list, bool tick);
    static AreaCandidate areaOf(const QTableWidget* list, int row);
    // One add or delete request; false, with its message shown, when the run must stop.
    bool sendArea(const QString& proc, const QString& dump, const AreaCandidate& area, const QString& failure);
    void runAdd();
    void runDelete();

    ConsonantRange range_ = ConsonantRange::of(QStringLiteral("전체"));
    int lastStoreRow_ = -1;
    QString lastCode_;
};

extern QPointer<Tfrm_CMPN12> frm_CMPN12;
