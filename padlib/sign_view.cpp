/*
 * Stretches the link's picture over the widget and repaints on its change signal.
 */
#include "padlib/sign_view.h"

#include "padlib/zorv_vtr.h"

#include <QPainter>

namespace zorvpad {

SignView::SignView(QWidget* parent) : QWidget(parent) {
    // paintEvent fills the whole rectangle, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SignView::setLink(TzorvVTR* link) {
    // Otherwise the former link's changes would still repaint this view.
    if (link_)
        disconnect(link_, nullptr, this, nullptr);
    link_ = link;
    if (link_)
        connect(link_, &TzorvVTR::PictureChanged, this, qOverload<>(&QWidget::update));
    update();
}

void SignView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (link_ && !link_->Picture().isNull())
        painter.drawImage(rect(), link_->Picture());
}

} // namespace zorvpad
