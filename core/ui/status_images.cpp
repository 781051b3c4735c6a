/*
 * Draws a small numbered picture for a status code and shows it before the status name in a view's
 * column. The delegate takes the name from the display value and the picture from the edit value
 * of the same cell. Pictures come from one cache shared by all delegates, filled as each code is
 * first asked for.
 */
#include "core/ui/status_images.h"

#include "core/ui/vcl_color_qt.h"
#include "core/text/status_colours.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kLastStatus = 19;

QIcon drawStatusImage(int status) {
    QPixmap pixmap(kStatusImageSize, kStatusImageSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = vclColorToQColor(statusRowColour(status, defaultLegendColours()));
    painter.setPen(fill.darker(160));
    painter.setBrush(fill);
    // The half-pixel inset puts the one-pixel outline on whole pixels: at size 16 it runs from 0.5
    // to 15.5.
    painter.drawRoundedRect(QRectF(0.5, 0.5, kStatusImageSize - 1, kStatusImageSize - 1), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    painter.setPen(fill.lightness() < 128 ? Qt::white : Qt::black);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::number(status));
    return QIcon(pixmap);
}

} // namespace

QIcon statusImage(int status) {
    if (status < 1 || status > kLastStatus)
        return QIcon();
    static QHash<int, QIcon> images;
    auto found = images.constFind(status);
    if (found == images.constEnd())
        found = images.insert(status, drawStatusImage(status));
    return *found;
}

StatusNameDelegate::StatusNameDelegate(StatusNames names, QObject* parent)
    : QStyledItemDelegate(parent), names_(names) {}

QString StatusNameDelegate::displayText(const QVariant& value, const QLocale&) const {
    return orderStatusName(value.toInt(), names_);
}

void StatusNameDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // A value that is not a number converts to 0, which has no image, so the cell keeps the plain
    // option.
    const QIcon image = statusImage(index.data(Qt::EditRole).toInt());
    if (image.isNull())
        return;
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->icon = image;
    option->decorationSize = QSize(kStatusImageSize, kStatusImageSize);
}
