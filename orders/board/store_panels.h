#pragma once
// The board's store panels behind the deliverable-dong window: the neighbourhood chosen per
// order window and the detail list from the active window's map lists, the goods menu and
// goods tiles of the active window's store, and the goods change list that keeps the goods
// tables current while order tabs open. The board composes them; they answer the dong
// window through its two hosts.
#include "core/ui/ok_dong_host.h"
#include "core/ui/store_goods_host.h"

#include <QString>
#include <QStringList>

class OrderTabs;

class StorePanels : public OkDongHost, public StoreGoodsHost {
public:
    explicit StorePanels(OrderTabs& tabs) : tabs_(tabs) {}

    QString chosenOkDong() const override;
    void chooseOkDong(const QString& dong) override;
    void proc_OkDongDetailList(int key) override;
    void proc_OkDongDetailSearch(const QString& text, int mode) override;
    void proc_OkDongDetailSelect(const QStringList& detailRow) override;

    void proc_StoreGoodsFilter(int consonantRange, int serviceKind, const QString& storeCode) override;
    void proc_StoreGoodsByKind(const QString& kindCode, const QString& detailCode) override;
    // The goods-kind menu of the dong window, built again (users who are not store users).
    void proc_GoodsMenuPanels();
    void proc_GoodsMenuItems();
    // The store goods changed on the server since GoodsChangeStamp, into the goods tables.
    void proc_StoreGoodsLoad();

    QString GoodsChangeStamp;

private:
    OrderTabs& tabs_;
    HostRegistration<OkDongHost> okDongHost_{this};
    HostRegistration<StoreGoodsHost> storeGoodsHost_{this};
};
