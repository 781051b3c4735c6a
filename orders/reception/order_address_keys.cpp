// The keys, focus changes and clicks of the address rows and their result grids.
#include "orders/reception/order_address_region.h"

#include "core/session/message_box.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "orders/reception/address_search.h"
#include "orders/reception/order_record.h"
#include "orders/reception/tfrm_jon01.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace {

const QString kDongFirst = QStringLiteral("먼저 동을 입력해주세요.");
constexpr int kSearchPause = 20; // ms after the last key
constexpr int kCloseArmed = 99;  // tmFormClose's Tag while a save or a refused load wants the window closed

int keyOf(const QEvent* event) {
    // An input method composing Hangul sends no key; it counts as one key of text.
    if (event->type() == QEvent::InputMethod)
        return kVkProcessKey;
    return virtualKeyOf(static_cast<const QKeyEvent*>(event)->key());
}

void caretToEnd(QLineEdit* edit) {
    edit->setFocus();
    edit->end(false);
}

} // namespace

void OrderAddressRegion::connectControls() {
    TfrmJON01& w = window_;
    prepareGrids();
    for (QWidget* watched : std::initializer_list<QWidget*>{w.cxedDong, w.cxedEtc, w.cxedDong2, w.cxedEtc2,
                                                             w.cxedDeatil, w.cxedDeatil2, w.cxGViewArea,
                                                             w.cxGridDetailSearch})
        watched->installEventFilter(this);
    w.cxGViewArea->viewport()->installEventFilter(this);
    w.cxGridDetailSearch->viewport()->installEventFilter(this);
    for (QWidget* closer : std::initializer_list<QWidget*>{
             w.cxtCuTel, w.cxtCuTel2, w.btnCuInfo, w.btnOldCont, w.cboBranch, w.cboStore, w.curKm, w.cxtEndXval,
             w.cxtEndYval, w.cxtEndXval2, w.cxtEndYval2, w.curRate, w.cxService, w.cxDelivery, w.edtDeliveryAddGoods,
             w.cxCash, w.cxCard, w.cxPoint, w.EditCredit, w.cxOneOrJoin})
        closer->installEventFilter(this);
    w.pnlGoods->watchNameBox(this);
    w.pnlGoods->watchAmountBox(this);
    for (QWidget* grid : std::initializer_list<QWidget*>{w.cxGViewArea, w.cxGridDetailSearch})
        grid->setFocusPolicy(Qt::StrongFocus);
    w.tmr_area->setSingleShot(true);
    w.tmr_area->setInterval(5);
    connect(w.tmr_area, &QTimer::timeout, this, [this] { tmr_areaTimer(); });
    w.tmFormClose->setInterval(80);
    connect(w.tmFormClose, &QTimer::timeout, this, [this] { tmFormCloseTimer(); });
    connect(w.cxButton22, &QPushButton::clicked, this, [this] { cxButton22Click(); });
    connect(w.cxButton20, &QPushButton::clicked, this, [this] { cxButton20Click(); });
    connect(w.cxButton10, &QPushButton::clicked, w.cxedEtc, &QLineEdit::clear);
    connect(w.cxButton14, &QPushButton::clicked, w.cxedEtc2, &QLineEdit::clear);
    connect(w.cxImgClose, &QToolButton::clicked, this, [this] { proc_AreaSearchClose(); });
}

int OrderAddressRegion::targetOfEditName() const {
    return record_.SearchEditName.endsWith(QLatin1Char('2')) ? 2 : 1;
}

void OrderAddressRegion::proc_AreaKeyCheck(int key) {
    if (key >= kVkF7 && key <= kVkF12)
        return;
    TfrmJON01& w = window_;
    if (!areaKeyStartsSearch(w.cxedDong->text(), w.cxedDong2->text(), w.cxedDeatil->text(),
                             w.cxedDeatil2->text())) {
        w.cxGViewArea->setRowCount(0);
        w.cxGridDetailSearch->setRowCount(0);
        return;
    }
    w.tmr_area->setInterval(kSearchPause);
    w.tmr_area->start();
}

void OrderAddressRegion::tmr_areaTimer() {
    TfrmJON01& w = window_;
    w.tmr_area->stop();
    w.tmr_area->setInterval(0);
    const QString& name = record_.SearchEditName;
    if (name == QLatin1String("cxedDong") || name == QLatin1String("cxedDong2")) {
        const QString text = (name == QLatin1String("cxedDong") ? w.cxedDong : w.cxedDong2)->text();
        if (text != record_.LastSearchText) {
            record_.LastSearchText = text;
            w.cxPageControl2->setCurrentIndex(0);
            proc_DongSearch(text, targetOfEditName());
        }
    } else if (name == QLatin1String("cxedDeatil") || name == QLatin1String("cxedDeatil2")) {
        const QString text = (name == QLatin1String("cxedDeatil") ? w.cxedDeatil : w.cxedDeatil2)->text();
        if (text != record_.LastSearchText) {
            record_.LastSearchText = text;
            if (detailTextSearchable(text)) {
                w.cxPageControl2->setCurrentIndex(1);
                proc_DetailSearch(text, targetOfEditName());
            }
        }
    } else if (name == QLatin1String("cxedGoodsName") || name == QLatin1String("cxedGoodsName2") ||
               name == QLatin1String("cxedStoreName")) {
        w.pnlGoods->proc_GoodsSearchTyped();
    }
    QApplication::restoreOverrideCursor();
}

void OrderAddressRegion::tmFormCloseTimer() {
    TfrmJON01& w = window_;
    if (tagOf(w.tmFormClose) != kCloseArmed)
        return;
    w.tmFormClose->stop();
    if (record_.CloseAction == QLatin1String("CLOSE"))
        w.btnCmdExitClick();
}

bool OrderAddressRegion::eventFilter(QObject* watched, QEvent* event) {
    TfrmJON01& w = window_;
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const bool dongEdit = edit && (edit == w.cxedDong || edit == w.cxedEtc || edit == w.cxedDong2 ||
                                   edit == w.cxedEtc2);
    const bool detailEdit = edit && (edit == w.cxedDeatil || edit == w.cxedDeatil2);
    if (dongEdit || detailEdit) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return addressEditKeyPress(edit, keyOf(event), dongEdit);
        case QEvent::InputMethod: {
            // Composed text comes without key presses and releases: the edit takes the text
            // between the two, as it takes a key's character.
            const int key = keyOf(event);
            addressEditKeyPress(edit, key, dongEdit);
            static_cast<QObject*>(edit)->event(event);
            if (dongEdit)
                dongEditKeyRelease(edit, key);
            else
                detailEditKeyRelease(edit, key);
            return true;
        }
        case QEvent::KeyRelease:
            return dongEdit ? dongEditKeyRelease(edit, keyOf(event)) : detailEditKeyRelease(edit, keyOf(event));
        case QEvent::FocusIn:
            if (dongEdit)
                cxedDongEnter();
            else
                detailEditEnter(edit);
            return false;
        case QEvent::FocusOut:
            addressEditLeave(edit);
            return false;
        default:
            return false;
        }
    }
    const bool areaGrid = watched == w.cxGViewArea || watched == w.cxGViewArea->viewport();
    const bool detailGrid = watched == w.cxGridDetailSearch || watched == w.cxGridDetailSearch->viewport();
    if (areaGrid || detailGrid) {
        if (event->type() == QEvent::KeyRelease)
            return areaGrid ? areaGridKeyRelease(keyOf(event)) : detailGridKeyRelease(keyOf(event));
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent*>(event)->button() != Qt::RightButton) {
            if (areaGrid)
                areaGridChoice(true);
            else
                detailGridChoice(false);
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::FocusIn) {
        // Moving to the customer, branch or money controls puts the search away.
        proc_AreaSearchClose();
        if (qobject_cast<QDoubleSpinBox*>(watched) && watched != w.curKm)
            w.proc_TotalsRefresh();
    }
    return false;
}

// The dong and detail edits treat a key press alike, but for the search that only the
// dong edits start here (the detail edits start theirs when the key is released).
bool OrderAddressRegion::addressEditKeyPress(QLineEdit* edit, int key, bool startsSearch) {
    TfrmJON01& w = window_;
    switch (key) {
    case kVkEnd:
    case kVkHome:
    case kVkLeft:
    case kVkRight:
    case kVkBack:
    case kVkUp:
    case kVkDown:
        return false;
    case kVkReturn:
        w.tmr_area->stop();
        w.tmr_area->setInterval(0);
        proc_AreaSearchClose();
        return false;
    case kVkF3:
    case kVkF4:
        w.cxGViewArea->setRowCount(0);
        return false;
    default:
        record_.SearchEditName = edit->objectName();
        if (startsSearch)
            proc_AreaKeyCheck(key);
        w.proc_FunctionKey(key);
        return false;
    }
}

bool OrderAddressRegion::dongEditKeyRelease(QLineEdit* edit, int key) {
    TfrmJON01& w = window_;
    record_.SearchEditName = edit->objectName();
    setAreaPanelHold(w.pnlAreaSearch->isVisible());
    if ((key == kVkUp || key == kVkDown) && w.pnlAreaSearch->isVisible()) {
        setAreaPanelHold(true);
        w.cxGViewArea->setFocus();
        return false;
    }
    if (key == kVkReturn) {
        if (edit == w.cxedEtc) {
            (!draft_.route().twoRows ? static_cast<QWidget*>(w.meoBigo) : w.cxedDong2)->setFocus();
        } else if (edit == w.cxedEtc2) {
            w.meoBigo->setFocus();
        } else {
            QLineEdit* detail = edit == w.cxedDong ? w.cxedDeatil : w.cxedDeatil2;
            if (!edit->text().isEmpty()) {
                edit->clear();
                detail->setFocus();
            }
            detail->end(false);
        }
        proc_AreaSearchClose();
        return true;
    }
    if (key == kVkF3)
        proc_AreaSearchClose();
    return false;
}

bool OrderAddressRegion::detailEditKeyRelease(QLineEdit* edit, int key) {
    TfrmJON01& w = window_;
    proc_AreaKeyCheck(key);
    record_.SearchEditName = edit->objectName();
    setAreaPanelHold(w.pnlAreaSearch->isVisible());
    const int target = edit == w.cxedDeatil2 ? 2 : 1;
    if ((key == kVkUp || key == kVkDown) && w.pnlAreaSearch->isVisible()) {
        setAreaPanelHold(true);
        w.cxGridDetailSearch->setFocus();
        return false;
    }
    if (key == kVkBack && detailBackspaceEmptiesRow(edit->text())) {
        const Row r = row(target);
        for (QLineEdit* field : {r.detail, r.x, r.y})
            field->clear();
        r.detailLabel->clear();
        proc_AreaSearchClose();
        return false;
    }
    if (key == kVkReturn) {
        row(target).etc->setFocus();
        proc_AreaSearchClose();
        return true;
    }
    return false;
}

// A detail means nothing before its area: outside quick service a counsellor chooses the dong first.
bool OrderAddressRegion::detailEditEnter(QLineEdit* edit) {
    Q_UNUSED(edit);
    TfrmJON01& w = window_;
    if (draft_.route().destFront.isEmpty() && !g_UserInfo.storeUser() && draft_.kind().radio != 3) {
        ShowMessageBox(kDongFirst, QStringLiteral("QMLXI"));
        w.cxedDeatil->clear();
        w.cxedDong->setFocus();
        return true;
    }
    w.cxGridDetailSearch->setRowCount(0);
    w.pnlAreaSearch->hide();
    return false;
}

void OrderAddressRegion::addressEditLeave(QLineEdit* edit) {
    TfrmJON01& w = window_;
    if (edit == w.cxedDong)
        w.cxedDeatil->clear();
    else if (edit == w.cxedDong2)
        w.cxedDeatil2->clear();
    if (w.pnlAreaSearch->isVisible() && !areaPanelHold())
        proc_AreaSearchClose();
}

bool OrderAddressRegion::areaGridKeyRelease(int key) {
    if (key != kVkReturn)
        return false;
    areaGridChoice(false);
    return true;
}

void OrderAddressRegion::areaGridChoice(bool doubleClick) {
    TfrmJON01& w = window_;
    const int record = focusedRecord(w.cxGViewArea);
    if (record <= 0)
        return;
    const QString& name = record_.SearchEditName;
    if (name == QLatin1String("cxedDong") || name == QLatin1String("cxedDong2")) {
        const int target = targetOfEditName();
        proc_DongSelect(record, target);
        const Row r = row(target);
        r.dong->clear();
        caretToEnd(r.detail);
        if (doubleClick && target == 1)
            setAreaPanelHold(false);
    }
    proc_AreaSearchClose();
}

bool OrderAddressRegion::detailGridKeyRelease(int key) {
    TfrmJON01& w = window_;
    switch (key) {
    case kVkReturn:
        detailGridChoice(true);
        return true;
    case kVkUp:
    case kVkDown:
        if (const int record = focusedRecord(w.cxGridDetailSearch); record > 0)
            proc_DetailSelect(record, targetOfEditName());
        return false;
    case kVkEscape:
        proc_AreaSearchClose();
        row(targetOfEditName()).detail->setFocus();
        return true;
    default:
        return false;
    }
}

// The chosen line fills the row; the detail edit keeps a blank so that the next key searches anew.
void OrderAddressRegion::detailGridChoice(bool toFreeText) {
    TfrmJON01& w = window_;
    const int record = focusedRecord(w.cxGridDetailSearch);
    const QString& name = record_.SearchEditName;
    if (record <= 0 || (name != QLatin1String("cxedDeatil") && name != QLatin1String("cxedDeatil2")))
        return;
    const int target = targetOfEditName();
    proc_DetailSelect(record, target);
    const Row r = row(target);
    r.detail->setText(QStringLiteral(" "));
    if (toFreeText)
        caretToEnd(r.etc);
    else
        r.detail->setFocus();
    proc_AreaSearchClose();
    if (!toFreeText)
        setAreaPanelHold(false);
}
