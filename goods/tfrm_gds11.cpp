/*
 * Edits one goods of a store in a dialog that is filled either empty for a new goods or from a row
 * of the goods list. A name search offers matches in a picker, whose choice comes back through
 * takePick. Saving takes one snapshot of the fields, checks it, sends it, starts the photo upload,
 * has the owning list search again and then closes. Hiding the dialog empties every field, so
 * whatever a save still needs has to be read before the close. A goods number that is empty or "0"
 * stands for a goods not yet stored.
 */
#include "goods/tfrm_gds11.h"

#include "core/files/daily_log.h"
#include "core/files/photo_uploader.h"
#include "core/files/pictures.h"
#include "core/link/desk_proc.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/text/goods_status.h"
#include "core/ui/picture_choice.h"
#include "core/ui/widget_routines.h"
#include "core/ui/window_place.h"
#include "goods/goods_kinds.h"
#include "goods/goods_rows.h"
#include "goods/tfrm_gds13.h"

#include <QKeyEvent>
#include <QShowEvent>

namespace {

// A menu code without a position (0 or below) counts as no right, so menuRight is never asked for
// it.
bool hasRight(int menuCode) {
    const int position = menuPositionOf(menuCode);
    return position > 0 && menuRight(position);
}

// Decides whether the photo button shows, and through that button whether a save uploads a picture
// at all.
bool distributorMaster() { return g_UserInfo.level(10) == 42; }

// Thousands commas are dropped before parsing, so "12,500" gives 12500; empty or unreadable text
// gives 0.
double amountOf(const QString& text) {
    bool ok = false;
    const double value = QString(text).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
    return ok ? value : 0;
}

// Whole numbers only: "1,200" gives 1200 and "-50" gives -50, while "12.5" does not parse and
// gives 0.
qint64 countOf(const QString& text) {
    bool ok = false;
    const qint64 value = QString(text).remove(QLatin1Char(',')).trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

// The combo is matched by the status text, not by the code. An empty code or a text the combo
// lacks leaves the current choice standing.
void selectStatus(QComboBox* combo, const QString& code) {
    const int index = code.isEmpty() ? -1 : combo->findText(goodsStatusText(code), Qt::MatchExactly);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

// A guarded pointer to the dialog constructed last; it turns null by itself when that dialog is
// destroyed.
QPointer<Tfrm_GDS11> frm_GDS11;

Tfrm_GDS11::Tfrm_GDS11(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_GDS11 = this;
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Filled before the signals are connected, so no detail list is built yet; the clear at the
    // end of the constructor does that.
    proc_KindCombosFill();
    setPictureButton();
    for (QWidget* box : {static_cast<QWidget*>(edtDeliveryPrice), static_cast<QWidget*>(edtOrderPrice),
                         static_cast<QWidget*>(edtOrderOnebyWon), static_cast<QWidget*>(edtOrderOnebyPercent)})
        box->installEventFilter(this);
    // Shares the filter with the price boxes but takes another branch there: its key releases
    // recompute the stock after the change, and the filter lets a minus through.
    edtStockInput->installEventFilter(this);
    connect(cboGoodsKind, &QComboBox::currentIndexChanged, this, &Tfrm_GDS11::cboGoodsKindChange);
    // currentIndexChanged stays silent when the user picks the kind already shown; activated
    // covers that case and puts the detail back to its first entry.
    connect(cboGoodsKind, &QComboBox::activated, this, &Tfrm_GDS11::cboGoodsKindChange);
    connect(rdoOrdinary, &QRadioButton::toggled, pnlStock, &QWidget::setVisible);
    connect(btnGoodsSearch, &QPushButton::clicked, this, &Tfrm_GDS11::btnGoodsSearchClick);
    connect(edtGoodsName, &QLineEdit::returnPressed, this, &Tfrm_GDS11::btnGoodsSearchClick);
    connect(btnPhotoFind, &QPushButton::clicked, this, &Tfrm_GDS11::btnPhotoFindClick);
    connect(btnNew, &QPushButton::clicked, this, &Tfrm_GDS11::btnNewClick);
    connect(btnSave, &QPushButton::clicked, this, &Tfrm_GDS11::proc_GoodsSave);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    proc_EditorClear();
}

void Tfrm_GDS11::proc_KindCombosFill() {
    cboGoodsKind->clear();
    cboGoodsKind->addItems(goodsKindNames());
    cboGoodsDetail->clear();
}

// Rebuilds the details for the current kind and selects the first. Code that sets both must
// therefore set the kind first, or its detail is lost in the refill.
void Tfrm_GDS11::cboGoodsKindChange() {
    cboGoodsDetail->clear();
    cboGoodsDetail->addItems(goodsDetailNames(goodsKindCodeAt(cboGoodsKind->currentIndex())));
    if (cboGoodsDetail->count() > 0)
        cboGoodsDetail->setCurrentIndex(0);
}

void Tfrm_GDS11::setPictureButton() { btnPhotoFind->setVisible(distributorMaster()); }

void Tfrm_GDS11::setStore(const QString& storeName, const QString& storeCode) {
    edtSTName->setText(storeName);
    edtSTCode->setText(storeCode);
}

void Tfrm_GDS11::selectEssential(bool essential) {
    (essential ? rdoEssential : rdoOrdinary)->setChecked(true);
    // Set directly because toggled fires only on a change: choosing the button that is already
    // checked would leave the panel as it was.
    pnlStock->setVisible(!essential);
}

// Resets the dialog for the next goods, keeping the store's name and code unless withStore is
// true. It also unlocks the name, search and kind controls that opening an existing goods
// disables.
void Tfrm_GDS11::emptyFields(bool withStore) {
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        // The number boxes' own edits are set through their values below.
        if (qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
            continue;
        if (withStore || (box != edtSTName && box != edtSTCode))
            box->clear();
    }
    for (QDoubleSpinBox* box : findChildren<QDoubleSpinBox*>())
        box->setValue(0);
    for (QComboBox* combo : {cboDeliveryStatus, cboOrderStatus, cboGoodsKind})
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    // Called by hand since a kind already at index 0 emits no change, and the detail combo would
    // keep its old choice.
    cboGoodsKindChange();
    LoadPictureOrDefault(QString(), ImageGoods);
    selectEssential(true);
    rdoTaxed->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(edtGoodsName), static_cast<QWidget*>(btnGoodsSearch),
                       static_cast<QWidget*>(cboGoodsKind), static_cast<QWidget*>(cboGoodsDetail)})
        w->setEnabled(true);
    setPictureButton();
}

// Starts another goods for the same store. The number becomes "0", and the order price and fee
// boxes are enabled again because an existing goods may have locked them for want of a right.
void Tfrm_GDS11::btnNewClick() {
    emptyFields(false);
    edtStockInput->setText(QStringLiteral("0"));
    edtGoodsNo->setText(QStringLiteral("0"));
    for (QWidget* w : {static_cast<QWidget*>(edtOrderPrice), static_cast<QWidget*>(edtOrderOnebyWon),
                       static_cast<QWidget*>(edtOrderOnebyPercent)})
        w->setEnabled(true);
}

void Tfrm_GDS11::proc_EditorClear() { emptyFields(true); }

void Tfrm_GDS11::proc_GoodsEditorShow(const QString& storeName, const QString& storeCode) {
    setStore(storeName, storeCode);
    // A visible dialog gets no new show event, so its focus and rights are applied here; a hidden
    // one gets them from showEvent.
    if (isVisible())
        applyShowing();
    show();
    raise();
}

// Fills the fields from a row of the goods list. The name, search, kind and detail are locked, so
// an existing goods keeps them.
void Tfrm_GDS11::proc_GoodsEditorOpen(const QString& storeName, const QString& storeCode,
                                      const QStringList& listRow) {
    const WireRow row(goodsListSchema(), listRow);
    setStore(storeName, storeCode);
    for (QWidget* w : {static_cast<QWidget*>(edtGoodsName), static_cast<QWidget*>(btnGoodsSearch),
                       static_cast<QWidget*>(cboGoodsKind), static_cast<QWidget*>(cboGoodsDetail)})
        w->setEnabled(false);
    setPictureButton();
    edtGoodsName->setText(row[u"goodsName"]);
    edtGoodsNo->setText(row[u"goodsNo"]);
    const int kind = goodsKindIndex(row[u"kindCode"]);
    // Changing the kind refills the detail combo through its signal, so this has to come before
    // the detail is looked up.
    if (kind >= 0)
        cboGoodsKind->setCurrentIndex(kind);
    const int detail = cboGoodsDetail->findText(row[u"detailName"], Qt::MatchExactly);
    if (detail >= 0)
        cboGoodsDetail->setCurrentIndex(detail);
    edtBarCode->setText(row[u"barcode"].trimmed());
    edtDeliveryPrice->setValue(amountOf(row[u"storePrice"]));
    selectStatus(cboDeliveryStatus, row[u"storeStatus"]);
    edtOrderPrice->setValue(amountOf(row[u"orderPrice"]));
    selectStatus(cboOrderStatus, row[u"orderStatus"]);
    edtOrderOnebyWon->setValue(amountOf(row[u"feeWon"]));
    edtOrderOnebyPercent->setValue(amountOf(row[u"feePercent"]));
    edtStockCnt->setText(row[u"stock"]);
    // The pending stock input starts at 0, so the stock after the change equals the current stock.
    edtStockAfter->setText(row[u"stock"]);
    edtStockInput->setText(QStringLiteral("0"));
    selectEssential(row[u"essentialYn"] == QLatin1String("Y"));
    (row[u"taxYn"] == QLatin1String("Y") ? rdoTaxed : rdoTaxFree)->setChecked(true);
    EditGoodsMemo->setText(row[u"description"]);
    if (isVisible())
        applyShowing();
    show();
    raise();
    // Comes last: the barcode box is filled by now, and the dialog is already shown when the
    // download starts.
    fetchPicture();
}

// A failed download is only logged. It leaves the file name empty, and a file that cannot be
// loaded is replaced by the default picture.
void Tfrm_GDS11::fetchPicture() {
    QString file;
    try {
        file = DownloadGoodsPicture(edtBarCode->text(), QString());
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("GDS11[fetchPicture]:") + QString::fromLocal8Bit(e.what()));
    }
    if (!LoadPictureOrDefault(file, ImageGoods))
        LoadPictureOrDefault(QString(), ImageGoods);
}

void Tfrm_GDS11::applyShowing() {
    edtSTName->setFocus();
    pnlStock->setVisible(rdoOrdinary->isChecked());
    const QString goodsNo = edtGoodsNo->text();
    // Rights limit only stored goods: with number "0" the price and fees are open to everyone,
    // while with "1520" the order price needs right 70102 and the fees 70103.
    const bool existing = !goodsNo.isEmpty() && goodsNo != QLatin1String("0");
    edtOrderPrice->setEnabled(!existing || hasRight(70102));
    const bool fees = !existing || hasRight(70103);
    edtOrderOnebyWon->setEnabled(fees);
    edtOrderOnebyPercent->setEnabled(fees);
}

void Tfrm_GDS11::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, such as a restore after minimising;
    // recentring then would move the window and the focus under the user.
    if (event->spontaneous())
        return;
    centreOnScreen(this);
    applyShowing();
}

void Tfrm_GDS11::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Minimising also sends a hide event, but a spontaneous one, so half-entered values survive
    // it; a real hide empties the fields.
    if (!event->spontaneous())
        proc_EditorClear();
}

bool Tfrm_GDS11::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtStockInput) {
        // On release the box already holds the new text; on press it would still hold the old one.
        if (event->type() == QEvent::KeyRelease)
            updateStockAfter();
        return false;
    }
    // Prices and fees are never negative.
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Minus;
}

// The input is added to the stock, not put in its place: stock "1,200" with input "-50" shows
// 1150.
void Tfrm_GDS11::updateStockAfter() {
    edtStockAfter->setText(QString::number(countOf(edtStockCnt->text()) + countOf(edtStockInput->text())));
}

void Tfrm_GDS11::btnPhotoFindClick() {
    const QString file = ChoosePictureFile(this, ImageGoods);
    if (!file.isEmpty())
        edtPhotoPath->setText(file);
}

// Searches by the typed name and offers the matches in the picker. An empty name, an exception, an
// unsent call or a failed reply without rows ends before the picker opens.
void Tfrm_GDS11::btnGoodsSearchClick() {
    const QString text = edtGoodsName->text().trimmed();
    if (text.isEmpty()) {
        ShowMessageBox(QStringLiteral("검색할 상품명을 입력하세요."), kBoxError);
        return;
    }
    ProcResult reply;
    try {
        reply = RunDeskProc(goodsCodeSearchCall(text));
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("GDS11[btnGoodsSearchClick]:") + QString::fromLocal8Bit(e.what()));
        return;
    }
    if (!reply.sent)
        return;
    if (reply.pages == 0 && !reply.malformed) {
        ShowMessageBox(QStringLiteral("상품명 검색을 실패하였습니다.\r\n") + reply.failure, kBoxError);
        return;
    }
    // A reply that failed has said so already; only a search that was answered lists anything.
    if (reply.rows.isEmpty() && !reply.ok) {
        edtGoodsNo->setText(QStringLiteral("0"));
        return;
    }
    // The picker is created once, owned by this dialog and reused, so the rows of the previous
    // search are cleared first.
    if (!picker_)
        picker_ = new Tfrm_GDS13(this, this);
    Tfrm_GDS13* list = picker_;
    list->clearRows();
    // A row of a single column is no goods: it adds nothing to the list and sets the number back
    // to "0".
    for (const WireRow row : reply.named()) {
        if (row.size() > 1)
            list->addPick(goodsPickOf(row));
        else
            edtGoodsNo->setText(QStringLiteral("0"));
    }
    // A name the master list does not hold is a new goods: the list says so with its one row
    // for what was typed instead of leaving the search without a word.
    if (list->rowCount() == 0)
        edtGoodsNo->setText(QStringLiteral("0"));
    list->addPick(notInSearchPick());
    list->showPicker();
}

// Takes the picker's choice into the fields. The entry for a goods not in the search keeps the
// typed name, clears the barcode and sets the number to "0", so it counts as new.
void Tfrm_GDS11::takePick(const GoodsPick& pick) {
    edtGoodsNo->setText(pick.goodsNo);
    if (pick.notInSearch()) {
        edtBarCode->clear();
        edtGoodsNo->setText(QStringLiteral("0"));
    } else {
        edtGoodsName->setText(pick.name);
    }
    // A goods new to the master list keeps the kind the user chose before searching.
    const int kind = goodsKindIndex(pick.kindCode);
    // The kind goes first because its change refills the details searched next; an unknown kind
    // gives a negative index and changes nothing.
    if (kind >= 0)
        cboGoodsKind->setCurrentIndex(kind);
    const int detail = cboGoodsDetail->findText(goodsDetailNameOf(pick.detailCode), Qt::MatchExactly);
    if (detail >= 0 && !pick.detailCode.isEmpty())
        cboGoodsDetail->setCurrentIndex(detail);
    if (!pick.notInSearch())
        edtBarCode->setText(pick.barcode);
    // Any other value of essential leaves the user's own choice as it is.
    if (pick.essential == kEssentialGoods)
        selectEssential(true);
    else if (pick.essential == kOrdinaryGoods)
        selectEssential(false);
}

void Tfrm_GDS11::takePicture(const QPixmap& picture) {
    ImageGoods->setPixmap(picture);
    // Drops a file chosen earlier, so that the save does not pass that path to the upload.
    edtPhotoPath->clear();
}

// The refusal check, the call and the refocus after a save all work on this one snapshot. Prices
// come as numbers, the statuses and the detail as their shown texts, the kind as its index.
GoodsSaveInput Tfrm_GDS11::saveInput() const {
    GoodsSaveInput in;
    in.insert = !updateMode();
    in.storeCode = edtSTCode->text();
    in.goodsNo = edtGoodsNo->text();
    in.goodsName = edtGoodsName->text();
    in.kindIndex = cboGoodsKind->currentIndex();
    in.detailName = cboGoodsDetail->currentText();
    in.deliveryPrice = edtDeliveryPrice->value();
    in.deliveryStatus = cboDeliveryStatus->currentText();
    in.orderPrice = edtOrderPrice->value();
    in.orderStatus = cboOrderStatus->currentText();
    in.feeWon = edtOrderOnebyWon->value();
    in.feePercent = edtOrderOnebyPercent->value();
    in.essential = rdoEssential->isChecked();
    in.taxed = rdoTaxed->isChecked();
    in.userId = g_UserInfo.UserId;
    in.stockInput = edtStockInput->text();
    in.description = EditGoodsMemo->text();
    return in;
}

// Returns true only after a reply that was ok. Each earlier exit leaves the dialog open with its
// fields, so the user can correct them and save again.
bool Tfrm_GDS11::proc_GoodsSave() {
    const GoodsSaveInput in = saveInput();
    const GoodsSaveRefusal refusal = goodsSaveRefusal(in, hasRight(70101));
    if (refusal.refused()) {
        ShowMessageBox(refusal.text, refusal.category);
        return false;
    }
    ProcResult reply;
    try {
        reply = RunDeskProc(goodsSaveCall(in));
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("GDS11[proc_GoodsSave]:") + QString::fromLocal8Bit(e.what()));
        return false;
    }
    if (!reply.sent)
        return false;
    if (reply.pages == 0 && !reply.malformed) {
        ShowMessageBox(QStringLiteral("상품을 저장하는데 실패하였습니다.\r\n") + reply.failure, kBoxError);
        return false;
    }
    // A refused page was shown as it came; a page that does not parse fails the save as well,
    // so that nothing is uploaded for a goods the server may not have.
    if (!reply.ok)
        return false;
    // Has to run before close(), whose hide event empties the barcode and the photo path read
    // here.
    uploadPicture(reply);
    // The owner is known only through the list interface; with any other parent the save still
    // succeeds and no list is refreshed.
    auto* owner = dynamic_cast<GoodsListOwner*>(parentWidget());
    if (owner) {
        owner->proc_GoodsListSearch();
        // The search reloads the list, so the focus is set after it. A new goods is not focused,
        // as the snapshot holds no number from the server.
        if (!in.insert)
            owner->focusGoodsRow(in.goodsNo.trimmed());
    }
    close();
    return true;
}

void Tfrm_GDS11::uploadPicture(const ProcResult& reply) {
    // isHidden tells whether the button itself was hidden, whatever its parents show, so without
    // the button nothing is uploaded.
    if (btnPhotoFind->isHidden())
        return;
    // A goods new to the master list gets its barcode from the server: the reply names it.
    QString barcode = edtBarCode->text().trimmed();
    // A change of a goods answers without one.
    if (barcode.isEmpty() && !reply.rows.isEmpty() && reply.wireSchema().hasColumn(u"barcode"))
        barcode = reply.row(0)[u"barcode"].trimmed();
    StartPhotoUpload(QStringLiteral("\\GOODS\\"), barcode, edtPhotoPath->text(), kPhotoKindGoods);
}
