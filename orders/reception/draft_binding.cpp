/*
 * Ties radios, panel visibility, a fee edit's red style and the goods grid to the order draft.
 * Each binding first takes the control's present state into the draft and then follows the control
 * through signals or an event filter. Radios, fee edit and grid also listen to the draft's changed
 * signal and write back only where the two differ, which ends the echo between them; a panel is
 * only read.
 */
#include "orders/reception/draft_binding.h"

#include "orders/reception/order_goods_columns.h"

#include <QEvent>
#include <QTableWidget>

namespace draft_binding {

namespace {

const QString kRed = QStringLiteral("color: red;");

// Calls react on every event of its watched object.
class EventWatch : public QObject {
public:
    // The watched object becomes the parent and deletes the watch with itself, so callers create
    // one and keep no pointer.
    EventWatch(QObject* watched, std::function<void(QEvent::Type)> react)
        : QObject(watched), react_(std::move(react)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        // The reaction runs before the object handles the event itself, and returning false lets
        // the event go on to it.
        react_(event->type());
        return false;
    }

private:
    std::function<void(QEvent::Type)> react_;
};

bool numberColumn(int column) {
    return column == kGoodsNo || column == kGoodsUnitPrice || column == kGoodsQuantity || column == kGoodsSale;
}

DraftGoods linesOf(const QTableWidget* grid) {
    DraftGoods lines;
    for (int row = 0; row < grid->rowCount(); ++row) {
        DraftGoodsLine line;
        for (int column = 0; column < kGoodsGridColumns; ++column) {
            const QTableWidgetItem* item = grid->item(row, column);
            // A cell without an item reads as empty text, so every line has the full number of
            // columns and can be compared with the draft's.
            line.cells.append(item ? item->data(Qt::EditRole).toString() : QString());
        }
        lines.append(line);
    }
    return lines;
}

void showLines(QTableWidget* grid, const DraftGoods& lines) {
    grid->setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row)
        for (int column = 0; column < kGoodsGridColumns; ++column) {
            const QString text = lines.at(row).cell(column);
            const QVariant value = numberColumn(column) && !text.isEmpty() ? QVariant(text.toDouble()) : QVariant(text);
            QTableWidgetItem* item = grid->item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                grid->setItem(row, column, item);
            }
            // Cells that already show the text are left alone, so they raise no change signal.
            if (item->data(Qt::EditRole).toString() != text)
                item->setData(Qt::EditRole, value);
        }
}

} // namespace

void kindRadios(const std::array<QAbstractButton*, 5>& radios, OrderDraft& draft) {
    // Reads the whole group instead of the sender, since one switch toggles two radios. The third
    // radio checked gives 3, none gives 0.
    const auto pull = [radios, &draft] {
        int radio = 0;
        for (int i = 0; i < 5 && radio == 0; ++i)
            if (radios[std::size_t(i)]->isChecked())
                radio = i + 1;
        draft.editKind([radio](DraftKind& k) { k.radio = radio; });
    };
    for (QAbstractButton* radio : radios)
        QObject::connect(radio, &QAbstractButton::toggled, &draft, pull);
    QObject::connect(&draft, &OrderDraft::changed, radios[0], [radios, &draft](OrderDraft::Part p) {
        if (p != OrderDraft::Part::Kind)
            return;
        // Copied once because the loop changes the draft: going from 1 to 3, unchecking the first
        // radio makes pull write 0, and the copy still leads to checking the third, which writes
        // 3.
        const int held = draft.kind().radio;
        for (int i = 0; i < 5; ++i) {
            QAbstractButton* radio = radios[std::size_t(i)];
            const bool on = held == i + 1;
            if (radio->isChecked() == on)
                continue;
            // An exclusive radio cannot be unchecked by itself.
            const bool exclusive = radio->autoExclusive();
            radio->setAutoExclusive(on && exclusive);
            radio->setChecked(on);
            radio->setAutoExclusive(exclusive);
        }
    });
    pull();
}

void shown(QWidget* panel, OrderDraft& draft, std::function<void(OrderDraft&, bool)> set) {
    set(draft, !panel->isHidden());
    // isHidden is the panel's own state, so a hidden window around it does not count. The watch
    // holds the draft by reference, so the draft must outlive the panel.
    new EventWatch(panel, [panel, &draft, set](QEvent::Type type) {
        if (type == QEvent::ShowToParent || type == QEvent::HideToParent)
            set(draft, !panel->isHidden());
    });
}

void redFee(QWidget* edit, OrderDraft& draft) {
    const auto pull = [edit, &draft] {
        // The style sheet itself is the record of a hand-changed fee; setting it raises
        // StyleChange, which brings the new state into the draft.
        const bool red = edit->styleSheet().contains(QLatin1String("red"));
        draft.editFees([red](DraftFees& f) { f.feeRed = red; });
    };
    new EventWatch(edit, [pull](QEvent::Type type) {
        if (type == QEvent::StyleChange)
            pull();
    });
    QObject::connect(&draft, &OrderDraft::changed, edit, [edit, &draft](OrderDraft::Part p) {
        if (p != OrderDraft::Part::Fees)
            return;
        const bool red = draft.fees().feeRed;
        // Going back from red clears the whole sheet, so other styling set on the edit would be
        // lost with it.
        if (edit->styleSheet().contains(QLatin1String("red")) != red)
            edit->setStyleSheet(red ? kRed : QString());
    });
    pull();
}

void goodsGrid(QTableWidget* grid, OrderDraft& draft) {
    // Shared by both lambdas, which live on after this function returns. While it is true, the
    // signals raised by filling the grid do not send half-written lines to the draft.
    auto showing = std::make_shared<bool>(false);
    const auto pull = [grid, &draft, showing] {
        if (!*showing)
            draft.setGoods(linesOf(grid));
    };
    QAbstractItemModel* model = grid->model();
    QObject::connect(model, &QAbstractItemModel::dataChanged, &draft, pull);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &draft, pull);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, &draft, pull);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, &draft, pull);
    QObject::connect(model, &QAbstractItemModel::modelReset, &draft, pull);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, &draft, pull);
    QObject::connect(&draft, &OrderDraft::changed, grid, [grid, &draft, showing](OrderDraft::Part p) {
        // A change that came from the grid finds both sides equal and stops here, without
        // rewriting cells under the user.
        if (p != OrderDraft::Part::Goods || linesOf(grid) == draft.goods())
            return;
        // The grid is drawn once, with all of the lines.
        *showing = true;
        grid->setUpdatesEnabled(false);
        showLines(grid, draft.goods());
        grid->setUpdatesEnabled(true);
        *showing = false;
    });
    pull();
}

} // namespace draft_binding
