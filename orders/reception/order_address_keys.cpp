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
const QString kUnknownDong = QStringLiteral("찾을 수 없는 동입니다");
const QString kUnknownDetail = QStringLiteral("찾을 수 없는 상세주소입니다");
constexpr int kSearchPause = 20; // ms after the last key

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

void OrderAddressRegion::attach(TfrmJON01& window) {
    window_ = &window;
    for (QWidget* watched : std::initializer_list<QWidget*>{cxedDong, cxedEtc, second_->cxedDong2, second_->cxedEtc2,
                                                             cxedDeatil, second_->cxedDeatil2, results_->cxGViewArea,
                                                             results_->cxGridDetailSearch})
        watched->installEventFilter(this);
    results_->cxGViewArea->viewport()->installEventFilter(this);
    results_->cxGridDetailSearch->viewport()->installEventFilter(this);
    // The coordinate edits of both rows put the result panel away when they take the focus.
    closeSearchOnFocus({cxtEndXval, cxtEndYval, second_->cxtEndXval2, second_->cxtEndYval2});
    for (QWidget* grid : std::initializer_list<QWidget*>{results_->cxGViewArea, results_->cxGridDetailSearch})
        grid->setFocusPolicy(Qt::StrongFocus);
    // Text that comes without a key of its own (Ctrl+V, the context menu's 붙여넣기, a middle
    // click, a drop) is searched as typed text is, after the same pause.
    for (QLineEdit* edit : {cxedDong, second_->cxedDong2, cxedDeatil, second_->cxedDeatil2})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] {
            draft_->record.SearchEditName = edit->objectName();
            proc_AreaKeyCheck(kVkProcessKey);
        });
    // A note on an unknown place goes with the text it was about.
    for (int target : {1, 2}) {
        const Row r = row(target);
        for (const auto& [edit, note] : {std::pair{r.dong, r.dongUnknown}, std::pair{r.detail, r.detailUnknown}})
            connect(edit, &QLineEdit::textChanged, note, &QLabel::hide);
    }
}

bool OrderAddressRegion::placeUnknown(const std::array<PlaceSearch, 2>& searched, int target,
                                      const QString& text) const {
    const PlaceSearch& last = searched[std::size_t(target - 1)];
    return !text.trimmed().isEmpty() && !(last.text == text && last.found);
}

// Enter is on the text the desk typed: a search still waiting for the pause after the typing (a
// quick Enter, or an input method's, which finishes the last syllable with Enter's press and
// passes on its release alone) runs now, before Enter judges the place, instead of being dropped.
void OrderAddressRegion::searchTypedNow(const QLineEdit* edit) {
    TfrmJON01& w = *window_;
    if (w.tmr_area->isActive() && draft_->record.SearchEditName == edit->objectName())
        w.tmr_areaTimer();
}

void OrderAddressRegion::tellUnknownPlace(QLabel* note, const QString& text) {
    note->setText(text);
    note->show();
    note->raise();
    proc_AreaSearchClose();
}

void OrderAddressRegion::closeSearchOnFocus(const QList<QWidget*>& controls) {
    for (QWidget* control : controls)
        control->installEventFilter(this);
}

QList<QWidget*> OrderAddressRegion::memoEdits() const { return {memArea1, second_->memArea2}; }

int OrderAddressRegion::targetOfEditName() const {
    return draft_->record.SearchEditName.endsWith(QLatin1Char('2')) ? 2 : 1;
}

void OrderAddressRegion::proc_AreaKeyCheck(int key) {
    if (key >= kVkF7 && key <= kVkF12)
        return;
    TfrmJON01& w = *window_;
    if (!areaKeyStartsSearch(cxedDong->text(), second_->cxedDong2->text(), cxedDeatil->text(),
                             second_->cxedDeatil2->text())) {
        results_->cxGViewArea->setRowCount(0);
        results_->cxGridDetailSearch->setRowCount(0);
        return;
    }
    w.tmr_area->setInterval(kSearchPause);
    w.tmr_area->start();
}

void OrderAddressRegion::tmr_areaTimer() {
    const QString& name = draft_->record.SearchEditName;
    QString& last = draft_->record.LastSearchText;
    if (name == QLatin1String("cxedDong") || name == QLatin1String("cxedDong2")) {
        const QString text = (name == QLatin1String("cxedDong") ? cxedDong : second_->cxedDong2)->text();
        if (text != last) {
            last = text;
            results_->cxPageControl2->setCurrentIndex(0);
            proc_DongSearch(text, targetOfEditName());
        }
    } else if (name == QLatin1String("cxedDeatil") || name == QLatin1String("cxedDeatil2")) {
        const QString text = (name == QLatin1String("cxedDeatil") ? cxedDeatil : second_->cxedDeatil2)->text();
        if (text != last) {
            last = text;
            if (detailTextSearchable(text)) {
                results_->cxPageControl2->setCurrentIndex(1);
                proc_DetailSearch(text, targetOfEditName());
            }
        }
    }
}

bool OrderAddressRegion::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const bool dongEdit = edit && (edit == cxedDong || edit == cxedEtc || edit == second_->cxedDong2 ||
                                   edit == second_->cxedEtc2);
    const bool detailEdit = edit && (edit == cxedDeatil || edit == second_->cxedDeatil2);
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
    const bool areaGrid = watched == results_->cxGViewArea || watched == results_->cxGViewArea->viewport();
    const bool detailGrid = watched == results_->cxGridDetailSearch || watched == results_->cxGridDetailSearch->viewport();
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
    // Moving to the customer, branch or money controls puts the search away.
    if (event->type() == QEvent::FocusIn)
        proc_AreaSearchClose();
    return false;
}

// The dong and detail edits treat a key press alike, but for the search that only the
// dong edits start here (the detail edits start theirs when the key is released).
bool OrderAddressRegion::addressEditKeyPress(QLineEdit* edit, int key, bool startsSearch) {
    TfrmJON01& w = *window_;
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
        searchTypedNow(edit);
        w.tmr_area->stop();
        w.tmr_area->setInterval(0);
        proc_AreaSearchClose();
        return false;
    case kVkF3:
    case kVkF4:
        results_->cxGViewArea->setRowCount(0);
        return false;
    default:
        draft_->record.SearchEditName = edit->objectName();
        if (startsSearch)
            proc_AreaKeyCheck(key);
        return false;
    }
}

bool OrderAddressRegion::dongEditKeyRelease(QLineEdit* edit, int key) {
    TfrmJON01& w = *window_;
    draft_->record.SearchEditName = edit->objectName();
    setAreaPanelHold(results_->isVisible());
    if ((key == kVkUp || key == kVkDown) && results_->isVisible()) {
        setAreaPanelHold(true);
        results_->cxGViewArea->setFocus();
        return false;
    }
    if (key == kVkReturn) {
        if (edit == cxedEtc && draft_->route().twoRows) {
            second_->cxedDong2->setFocus();
        } else if (edit == cxedEtc || edit == second_->cxedEtc2) {
            w.focusMemo();
        } else {
            const int target = edit == cxedDong ? 1 : 2;
            searchTypedNow(edit);
            // A dong the map areas do not know chose nothing: its text stays for the desk to mend.
            if (placeUnknown(dongSearched_, target, edit->text())) {
                forgetPlace(target, true);
                tellUnknownPlace(row(target).dongUnknown, kUnknownDong);
                return true;
            }
            QLineEdit* detail = edit == cxedDong ? cxedDeatil : second_->cxedDeatil2;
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
    proc_AreaKeyCheck(key);
    draft_->record.SearchEditName = edit->objectName();
    setAreaPanelHold(results_->isVisible());
    const int target = edit == second_->cxedDeatil2 ? 2 : 1;
    if ((key == kVkUp || key == kVkDown) && results_->isVisible()) {
        setAreaPanelHold(true);
        results_->cxGridDetailSearch->setFocus();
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
        searchTypedNow(edit);
        if (placeUnknown(detailSearched_, target, edit->text())) {
            forgetPlace(target, false);
            tellUnknownPlace(row(target).detailUnknown, kUnknownDetail);
            return true;
        }
        row(target).etc->setFocus();
        proc_AreaSearchClose();
        return true;
    }
    return false;
}

// A detail means nothing before its area: outside quick service a counsellor chooses the dong first.
bool OrderAddressRegion::detailRefused() const {
    return draft_->route().destFront.isEmpty() && !g_UserInfo.storeUser() && draft_->kind().radio != 3;
}

bool OrderAddressRegion::tabPasses(const QWidget* control) const {
    return (control == cxedDeatil || control == second_->cxedDeatil2) && detailRefused();
}

bool OrderAddressRegion::detailEditEnter(QLineEdit* edit) {
    Q_UNUSED(edit);
    if (detailRefused()) {
        ShowMessageBox(kDongFirst, QStringLiteral("QMLXI"));
        cxedDeatil->clear();
        cxedDong->setFocus();
        return true;
    }
    results_->cxGridDetailSearch->setRowCount(0);
    results_->hide();
    return false;
}

void OrderAddressRegion::addressEditLeave(QLineEdit* edit) {
    if (edit == cxedDong)
        cxedDeatil->clear();
    else if (edit == second_->cxedDong2)
        second_->cxedDeatil2->clear();
    if (results_->isVisible() && !areaPanelHold())
        proc_AreaSearchClose();
}

bool OrderAddressRegion::areaGridKeyRelease(int key) {
    if (key != kVkReturn)
        return false;
    areaGridChoice(false);
    return true;
}

void OrderAddressRegion::areaGridChoice(bool doubleClick) {
    const int record = focusedRecord(results_->cxGViewArea);
    if (record <= 0)
        return;
    const QString& name = draft_->record.SearchEditName;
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
    switch (key) {
    case kVkReturn:
        detailGridChoice(true);
        return true;
    case kVkUp:
    case kVkDown:
        if (const int record = focusedRecord(results_->cxGridDetailSearch); record > 0)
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
    const int record = focusedRecord(results_->cxGridDetailSearch);
    const QString& name = draft_->record.SearchEditName;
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
