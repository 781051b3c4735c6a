#include "goods/tfrm_gds13.h"

#include "core/files/daily_log.h"
#include "core/files/pictures.h"
#include "core/session/object_tag.h"
#include "core/settings/ini_copies.h"
#include "core/ui/column_fit.h"
#include "core/ui/goods_picture_window.h"
#include "core/ui/window_registry.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QHideEvent>
#include <QScreen>

namespace {
constexpr int kBarcodeColumn = 4;
constexpr int kKindCodeColumn = 6;
constexpr int kDetailCodeColumn = 7;

// Order reception's picture window, made with the order board; null before it or without it.
QWidget* pictureWindow() { return featureWindow(QStringLiteral("TfrmJON017")); }

// Beside the editor on its right, else on its left, and always whole on the editor's screen, so
// that the list's buttons can be reached.
QPoint placeBeside(const QRect& editor, const QSize& size, const QRect& screen) {
    QPoint at(editor.right() + 1, editor.top());
    if (at.x() + size.width() > screen.right() + 1)
        at.setX(editor.left() - size.width());
    at.setX(qBound(screen.left(), at.x(), qMax(screen.left(), screen.right() + 1 - size.width())));
    at.setY(qBound(screen.top(), at.y(), qMax(screen.top(), screen.bottom() + 1 - size.height())));
    return at;
}
} // namespace

Tfrm_GDS13::Tfrm_GDS13(QWidget* owner, GoodsPickTaker* taker) : QDialog(owner), taker_(taker) {
    setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    cxGridGoodsSearch->setColumnHidden(kKindCodeColumn, true);
    cxGridGoodsSearch->setColumnHidden(kDetailCodeColumn, true);
    cxGridGoodsSearch->verticalHeader()->hide();
    // The goods are chosen by name and barcode: the columns grow to what they hold, the
    // barcode always to the whole of it.
    new ColumnFit(cxGridGoodsSearch, [](int column) { return column != kBarcodeColumn; });
    connect(cxGridGoodsSearch, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) {
                if (row != previous)
                    proc_PreviewPicture(row);
            });
    connect(cxGridGoodsSearch, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        proc_PickGoods(row);
        close();
    });
    connect(btnInput, &QPushButton::clicked, this, [this] { proc_PickGoods(cxGridGoodsSearch->currentRow()); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
}

void Tfrm_GDS13::clearRows() {
    const QSignalBlocker quiet(cxGridGoodsSearch);
    cxGridGoodsSearch->setRowCount(0);
}

void Tfrm_GDS13::addPick(const GoodsPick& pick) {
    const QSignalBlocker quiet(cxGridGoodsSearch);
    const int row = cxGridGoodsSearch->rowCount();
    cxGridGoodsSearch->insertRow(row);
    const QStringList cells = pick.cells();
    for (int column = 0; column < cells.size(); ++column)
        cxGridGoodsSearch->setItem(row, column, new QTableWidgetItem(cells.at(column)));
}

GoodsPick Tfrm_GDS13::pickAt(int row) const {
    QStringList cells;
    for (int column = 0; column < cxGridGoodsSearch->columnCount(); ++column) {
        const QTableWidgetItem* item = cxGridGoodsSearch->item(row, column);
        cells.append(item ? item->text() : QString());
    }
    return GoodsPick::fromCells(cells);
}

void Tfrm_GDS13::showPicker() {
    if (!isVisible()) {
        // Beside the editor that owns it.
        const QWidget* editor = parentWidget();
        const QScreen* screen = editor->screen();
        const QRect room = screen ? screen->availableGeometry() : editor->frameGeometry();
        // The frame's size before the first showing is the form's own.
        const QSize frame = frameGeometry().size().expandedTo(size());
        move(placeBeside(editor->frameGeometry(), frame, room));
    }
    show();
    raise();
    cxGridGoodsSearch->setFocus();
    if (rowCount() > 0) {
        cxGridGoodsSearch->setCurrentCell(-1, -1);
        cxGridGoodsSearch->setCurrentCell(0, 0);
    }
}

void Tfrm_GDS13::proc_PreviewPicture(int row) {
    QWidget* window = pictureWindow();
    auto* picture = dynamic_cast<GoodsPictureWindow*>(window);
    if (picture && row >= 0) {
        setTag(window, 0);
        const QString barcode = pickAt(row).barcode.trimmed();
        QString file;
        if (!barcode.isEmpty()) {
            try {
                file = DownloadGoodsPicture(barcode, g_GoodsImageSize);
            } catch (const std::exception& e) {
                WriteDailyLog(QStringLiteral("GDS13[proc_PreviewPicture]:") + QString::fromLocal8Bit(e.what()));
            }
        }
        picture->showPicture(file, frameGeometry().bottomLeft());
        // The window is the order windows' picture window; here it previews a goods picture.
        window->setWindowTitle(QStringLiteral("상품이미지"));
    }
    cxGridGoodsSearch->setFocus();
}

void Tfrm_GDS13::proc_PickGoods(int row) {
    if (row < 0 || row >= rowCount())
        return;
    const GoodsPick pick = pickAt(row);
    taker_->takePick(pick);
    QWidget* window = pictureWindow();
    auto* picture = dynamic_cast<GoodsPictureWindow*>(window);
    if (picture && window->isVisible() && taker_->pickHasBarcode()) {
        taker_->takePicture(picture->picture());
        window->hide();
    }
}

void Tfrm_GDS13::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return;
    if (QWidget* window = pictureWindow())
        window->hide();
}
