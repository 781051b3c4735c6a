/*
 * GoodsEditor is no QObject, so dynamic_cast picks it out of the window's direct children before a
 * new one is made.
 */
#include "core/ui/goods_editor.h"

#include "core/ui/window_registry.h"

#include <QWidget>

GoodsEditor* GoodsEditorOf(QWidget* goodsWindow) {
    for (QObject* child : goodsWindow->children())
        if (auto* editor = dynamic_cast<GoodsEditor*>(child))
            return editor;
    return dynamic_cast<GoodsEditor*>(createFeatureWindow(QStringLiteral("Tfrm_GDS11"), goodsWindow));
}
