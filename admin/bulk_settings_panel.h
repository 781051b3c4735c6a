#pragma once
// The main window's "접수정보 일괄설정" panel: a branch's reception defaults and its stores,
// four settings changed for the whole branch or one store, each announced by a notice first.
// The main window hands over its branch combos and the store list's grid.
#include "ui_bulk_settings_panel.h"
#include <QPointer>
#include <functional>
#include <QWidget>

class GridModel;
class QComboBox;
class QTableView;
class TfrmMSG03;

class BulkSettingsPanel : public QWidget, public Ui::BulkSettingsPanel {
    Q_OBJECT
public:
    // Store-list columns in the grid's order.
    enum StoreColumn {
        PcStoreName,
        PcSurcharge,
        PcSurchargeApply,
        PcDelay,
        PcDelayApply,
        PcStoreCode,
        PcBranchCode,
        PcAmount,
        PcRate,
        PcExtraFeeApply,
        PcOpenRest,
        PcOpenRestApply,
        PcColumnCount
    };

    BulkSettingsPanel(QComboBox* brName, QComboBox* brCode, QTableView* grid, QWidget* parent = nullptr);

    void proc_BranchSettingLoad();
    void proc_StoreBulkList();
    bool proc_BulkNotice(const QString& hdCode, const QString& brCode, const QString& stCode, const QString& title,
                         const QString& content);
    void proc_BulkSurcharge(const QString& brCode, const QString& stCode, const QString& yn);
    void proc_BulkExtraDelay(const QString& brCode, const QString& stCode, const QString& minutes);
    void proc_BulkExtraFee(const QString& brCode, const QString& stCode, const QString& amount, const QString& rate);
    void proc_BulkOpenRest(const QString& brCode, const QString& stCode, const QString& yn);

    void ButtonStListSearchClick();
    // A row's "←적용" button of the column, on the focused row.
    void rowApplyClick(int column);

    GridModel* storeModel() const { return model_; }
    TfrmMSG03* composer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString branchCode() const;   // the branch combo's branch, "" for "전체"
    void panelChange(const std::function<void(const QString& brCode)>& change);
    // Sends one change after its notice; the reply as every change reads it.
    void sendChange(const QString& proc, const QString& dump, const QString& emptyText, const QString& brCode,
                    const QString& value, const QString& storeValue);

    QComboBox* brName_;
    QComboBox* brCode_;
    QTableView* grid_;
    GridModel* model_;
    QPointer<TfrmMSG03> composer_;
};
