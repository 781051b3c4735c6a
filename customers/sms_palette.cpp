/*
 * Builds a floating frame with two tabs of buttons and puts the text of a clicked button into the
 * text box last given to showFor. Each button carries its own item into insertItem, which writes
 * to that box and then emits inserted so that listeners can follow the changed text. The frame
 * starts hidden, and hiding it leaves the binding in place. Dragging runs through the event filter
 * on the title label, which keeps the grab offset from press to release.
 */
#include "customers/sms_palette.h"

#include "customers/sms_rules.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {
constexpr int kColumns = 6;
} // namespace

SmsPalette::SmsPalette(QWidget* window) : QFrame(window) {
    setObjectName(QStringLiteral("pnl_special"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* titleBar = new QHBoxLayout;
    lb_title = new QLabel(QStringLiteral("특수문자/이모티콘"), this);
    lb_title->setObjectName(QStringLiteral("lb_specialTitle"));
    lb_title->setCursor(Qt::SizeAllCursor);
    lb_title->installEventFilter(this);
    btn_hide = new QPushButton(QStringLiteral("X"), this);
    btn_hide->setObjectName(QStringLiteral("btn_specialHide"));
    btn_hide->setFixedWidth(24);
    titleBar->addWidget(lb_title, 1);
    titleBar->addWidget(btn_hide);
    layout->addLayout(titleBar);
    pg_items = new QTabWidget(this);
    pg_items->setObjectName(QStringLiteral("pg_special"));
    pg_items->addTab(itemPage(sms::symbolItems()), QStringLiteral("특수문자"));
    pg_items->addTab(itemPage(sms::emoticonItems()), QStringLiteral("이모티콘"));
    layout->addWidget(pg_items);
    connect(btn_hide, &QPushButton::clicked, this, &QWidget::hide);
    adjustSize();
    hide();
}

QWidget* SmsPalette::itemPage(const QStringList& items) {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->setSpacing(1);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QPushButton(items.at(i), page);
        // Without this a click would take the keyboard focus away from the text box being written
        // in.
        button->setFocusPolicy(Qt::NoFocus);
        // The item is captured as a copy, so the handler does not depend on the list outliving
        // this call.
        connect(button, &QPushButton::clicked, this, [this, item = items.at(i)] { insertItem(item); });
        // Fills row by row: with 6 columns, index 8 lands in row 1, column 2.
        grid->addWidget(button, i / kColumns, i % kColumns);
    }
    return page;
}

QList<QPushButton*> SmsPalette::itemButtons(int tab) const {
    QWidget* page = pg_items->widget(tab);
    return page ? page->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)
                : QList<QPushButton*>{};
}

void SmsPalette::showFor(QPlainTextEdit* box) {
    box_ = box;
    QWidget* window = parentWidget();
    // Coordinates are relative to the parent: a window 800 wide and a palette 300 wide give x =
    // 250.
    move((window->width() - width()) / 2, (window->height() - height()) / 2);
    show();
    raise();
}

void SmsPalette::insertItem(const QString& item) {
    // The guarded pointer is null before the first showFor and again once the box has been
    // destroyed.
    if (!box_)
        return;
    // Moving the caret first also drops a selection, which the insertion would otherwise replace.
    box_->moveCursor(QTextCursor::End);
    box_->insertPlainText(item);
    box_->moveCursor(QTextCursor::End);
    emit inserted(box_);
}

bool SmsPalette::eventFilter(QObject* watched, QEvent* event) {
    if (watched != lb_title)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            dragging_ = true;
            dragOffset_ = mouse->globalPosition().toPoint() - pos();
        }
        return true;
    }
    case QEvent::MouseMove:
        if (dragging_)
            move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - dragOffset_);
        return dragging_;
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        return true;
    default:
        return false;
    }
}
