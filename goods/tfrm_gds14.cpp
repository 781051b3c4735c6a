/*
 * Collects a list of goods, reads the form's boxes into one settings record and sends that record
 * for the listed goods, chunk by chunk. The list is emptied first, then filled goods by goods; the
 * store code is read from its box when a button is pressed. The single buttons and the apply-all
 * button both end in applied(), which gets a function that builds the call for one chunk. A failed
 * run leaves the dialog open with its list intact.
 */
#include "goods/tfrm_gds14.h"

#include "core/grid/grid_model.h"
#include "core/session/message_box.h"
#include "goods/goods_rows.h"

#include <QKeyEvent>

namespace {

const QString kNoGoodsListed = QStringLiteral("선택된 가맹점이 없습니다.");
const QString kPercentOver = QStringLiteral("주문대행상품수수료는 건당 %가 100을 넘을 수 없습니다.");
const QString kSaved = QStringLiteral("정상적으로 저장되었습니다.");
// Position of the goods number in the record that proc_AddGoods appends: name 0, code 1, number 2.
constexpr int kGoodsNoColumn = 2;

// Looks at the "yes" button alone, so a pair with neither button chosen gives "N".
QString markOf(const QRadioButton* yes) { return yes->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"); }

} // namespace

Tfrm_GDS14::Tfrm_GDS14(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    goods_ = new GridModel({GridColumn::text(QStringLiteral("상품명"), 200), GridColumn::hidden(QStringLiteral("상품코드")),
                            GridColumn::hidden(QStringLiteral("상품번호"))},
                           this);
    cxGridSelectGoodsList->setModel(goods_);
    cxGridSelectGoodsList->setColumnHidden(1, true);
    cxGridSelectGoodsList->setColumnHidden(2, true);
    cxGridSelectGoodsList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The tooltip set in the form is the kind sent with the call, so editing that text changes
    // which setting is applied.
    for (QPushButton* change : {btnChange1, btnChange2, btnChange3, btnChange4, btnChange5})
        connect(change, &QPushButton::clicked, this, [this, change] { proc_ApplyOne(change->toolTip()); });
    connect(btnApplyAll, &QPushButton::clicked, this, &Tfrm_GDS14::btnApplyAllClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    edtOnebyWon->installEventFilter(this);
    edtOnebyPercent->installEventFilter(this);
}

void Tfrm_GDS14::proc_Clear() {
    edtStoreCode->clear();
    goods_->clear();
}

void Tfrm_GDS14::proc_AddGoods(const QString& name, const QString& goodsCode, const QString& goodsNo) {
    goods_->appendRecord({name, goodsCode, goodsNo});
}

GoodsBatchSettings Tfrm_GDS14::settings() const {
    GoodsBatchSettings s;
    s.feeWon = goodsFeeBoxValue(edtOnebyWon->text());
    s.feePercent = goodsFeeBoxValue(edtOnebyPercent->text());
    s.tax = markOf(rdoTax);
    s.essential = markOf(rdoEssential);
    s.orderStatus = goodsStatusCode(cboOrderStatus->currentText());
    s.storeStatus = goodsStatusCode(cboStoreStatus->currentText());
    return s;
}

bool Tfrm_GDS14::applied(const std::function<ProcCall(const QString& chunk)>& callOf) {
    QStringList numbers;
    for (int r = 0; r < goods_->recordCount(); ++r)
        numbers.append(goods_->value(r, kGoodsNoColumn));
    const QStringList chunks = goodsChunks(numbers);
    if (chunks.isEmpty()) {
        ShowMessageBox(kNoGoodsListed, kBoxError);
        return false;
    }
    if (!runGoodsChunks(chunks, callOf))
        return false;
    ShowMessageBox(kSaved, kBoxInfo);
    reportSaved({});
    close();
    return true;
}

void Tfrm_GDS14::btnApplyAllClick() {
    const GoodsBatchSettings s = settings();
    const QString store = edtStoreCode->text();
    // With an empty list the percent check is passed over, so that applied() tells the user about
    // the missing goods instead.
    if (goods_->recordCount() > 0 && !goodsFeePercentAllowed(s.feePercent)) {
        ShowMessageBox(kPercentOver, kBoxInfo);
        return;
    }
    applied([&](const QString& chunk) { return goodsSetAllCall(store, chunk, s); });
}

void Tfrm_GDS14::proc_ApplyOne(const QString& kind) {
    const GoodsBatchSettings s = settings();
    const QString store = edtStoreCode->text();
    applied([&](const QString& chunk) { return goodsSetOneCall(store, chunk, s, kind); });
}

bool Tfrm_GDS14::eventFilter(QObject* watched, QEvent* event) {
    // Returning true swallows the key press, so a minus never reaches the two fee boxes that have
    // this filter.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Minus)
        return true;
    return QDialog::eventFilter(watched, event);
}
