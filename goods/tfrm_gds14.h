#pragma once
// The batch settings of the goods checked in the goods list: the order-agency fee, the tax
// and essential marks and the two sale statuses, one at a time or all at once.
#include "core/ui/row_editor.h"
#include "goods/goods_requests.h"
#include "ui_tfrm_gds14.h"
#include <QDialog>

class GridModel;

class Tfrm_GDS14 : public QDialog, public Ui::Tfrm_GDS14, public ReportsSaves<Tfrm_GDS14> {
    Q_OBJECT
public:
    explicit Tfrm_GDS14(QWidget* owner = nullptr);

    // The store code emptied and the list cleared, before the goods window fills it anew.
    void proc_Clear();
    void proc_AddGoods(const QString& name, const QString& goodsCode, const QString& goodsNo);
    GridModel* goodsList() const { return goods_; }

    GoodsBatchSettings settings() const;
    // "일괄변경": every setting for every listed goods.
    void btnApplyAllClick();
    // "변경" of a panel: its one setting, by the button's kind ("1" to "5").
    void proc_ApplyOne(const QString& kind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One exchange per chunk of the listed goods; after the last: the success, the save
    // reported (the goods window searches again) and closing.
    bool applied(const std::function<ProcCall(const QString& chunk)>& callOf);

    GridModel* goods_ = nullptr;
};
