#pragma once
// The picture of the goods item the user is looking at, in the order window's goods lists
// and in the goods administration. The board makes it with itself and it lives as long as
// the program: closing only hides it, and it keeps its place and size in INI GOODS_IMAGE.
#include "core/ui/goods_picture_window.h"
#include "core/ui/tool_window.h"
#include "ui_tfrm_jon017.h"

#include <QPoint>
#include <QPointer>

class TfrmJON017 : public ToolWindow<QDialog>, public Ui::TfrmJON017, public GoodsPictureWindow {
    Q_OBJECT
public:
    explicit TfrmJON017(QWidget* owner = nullptr);

    void proc_GoodsImagePosSave();
    // Shows the downloaded picture, sized to it, where the user left the window (or at
    // defaultPlace the first time). No file: the default picture is loaded and the window hides.
    void showPicture(const QString& file, const QPoint& defaultPlace) override;
    QPixmap picture() const override { return Image1->pixmap(); }

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern QPointer<TfrmJON017> frmJON017;
