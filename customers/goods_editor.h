#pragma once
// The goods editor as the goods window opens it. The editor's window registers its class
// under kGoodsEditorClass and implements this; the goods window creates it, owned by itself,
// on first use. Until the class is registered, the goods window's double click and its editor
// button do nothing beyond their own checks.
#include <QString>
#include <QStringList>

inline const QString kGoodsEditorClass = QStringLiteral("Tfrm_GDS11");

class GoodsEditor {
public:
    virtual ~GoodsEditor() = default;
    // Fills the editor for a row of the goods list (reply columns 0 to 19 of the goods row) and
    // the store chosen in the goods window, shows it, then fetches the goods picture.
    virtual void proc_GoodsEditorOpen(const QString& storeName, const QString& storeCode,
                                      const QStringList& goodsRow) = 0;
    // Without a goods row: the store copied in, the rest as the editor last had it, shown.
    virtual void proc_GoodsEditorShow(const QString& storeName, const QString& storeCode) = 0;
};
