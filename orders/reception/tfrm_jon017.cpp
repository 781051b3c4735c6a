#include "orders/reception/tfrm_jon017.h"

#include "core/files/pictures.h"
#include "core/settings/ini_file.h"
#include "core/ui/widget_routines.h"

#include <QCloseEvent>
#include <QFileInfo>

QPointer<TfrmJON017> frmJON017;

namespace {
const QString kSection = QStringLiteral("GOODS_IMAGE");
constexpr int kMargin = 10;

int iniNumber(const QString& key, int fallback) {
    if (!g_IniFile)
        return fallback;
    bool ok = false;
    const int value = g_IniFile->ReadString(kSection, key, QString()).toInt(&ok);
    return ok ? value : fallback;
}
} // namespace

TfrmJON017::TfrmJON017(QWidget* owner) : ToolWindow<QDialog>(owner) {
    setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Only a picture beside the list being browsed: the keys stay with the list, or Esc and
    // Enter would close this window instead of acting in the list.
    setAttribute(Qt::WA_ShowWithoutActivating);
    dragBy(GradientLabel1);
    resize(iniNumber(QStringLiteral("Width"), 175), iniNumber(QStringLiteral("Height"), 155));
    // Hiding saves the place, whoever hides the window.
    keepPlace({kSection, QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"),
               QStringLiteral("Height")});
    connect(RbButton15, &QPushButton::clicked, this, &QWidget::hide);
    frmJON017 = this;
}

void TfrmJON017::proc_GoodsImagePosSave() { toolFrame()->savePlace(); }

void TfrmJON017::showPicture(const QString& file, const QPoint& defaultPlace) {
    LoadPictureOrDefault(file, Image1);
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        hide();
        return;
    }
    if (isVisible())
        proc_GoodsImagePosSave();
    layMain->activate(); // the title panel's height, also before the first showing
    resize(g_PhotoWidth + kMargin, g_PhotoHeight + Panel1->height() + kMargin);
    move(iniNumber(QStringLiteral("Left"), defaultPlace.x()), iniNumber(QStringLiteral("Top"), defaultPlace.y()));
    show();
    raise();
}

void TfrmJON017::closeEvent(QCloseEvent* event) {
    // The order windows and the goods administration use the window for the whole run.
    event->ignore();
    hide();
}
