#pragma once
// The goods editor as the goods window opens it. The goods folder holds the editor and
// registers its class; the window that opens it owns it and, as its GoodsListOwner, refreshes
// its list when the editor has saved.
#include <QString>
#include <QStringList>

class QWidget;

class GoodsEditor {
public:
    virtual ~GoodsEditor() = default;
    // For a row of the goods list (its raw reply columns): filled, shown, then its picture fetched.
    virtual void proc_GoodsEditorOpen(const QString& storeName, const QString& storeCode,
                                      const QStringList& goodsRow) = 0;
    // Without a row: shown with what it last held, the store copied in.
    virtual void showForStore(const QString& storeName, const QString& storeCode) = 0;
};

class GoodsListOwner {
public:
    virtual ~GoodsListOwner() = default;
    virtual void proc_GoodsListSearch() = 0;
    // The list row whose goods number (raw column 1) is goodsNo becomes the focused row.
    virtual void focusGoodsRow(const QString& goodsNo) = 0;
};

// The editor the goods window owns, created when missing; null while no folder registered it.
GoodsEditor* GoodsEditorOf(QWidget* goodsWindow);
