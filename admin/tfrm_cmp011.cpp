/*
 * Lets the user pick an address in two steps and writes it into the editor that asked. Typing in
 * edtDong searches the area table, and choosing a row stores its code and kind in two edits.
 * Entering edtPosName loads the place map for that code and kind, and typing there searches it.
 * Choosing a detail row fills the rear address and coordinates, and btnInputClick hands the result
 * back and closes. The dialog's own edits and labels carry the state between the steps, so the
 * dong must be chosen before the detail.
 */
#include "admin/tfrm_cmp011.h"

#include "admin/address_pick.h"
#include "core/files/log.h"
#include "core/master/region_data.h"
#include "core/session/message_box.h"
#include "core/settings/paths.h"
#include "core/ui/window_registry.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>

QPointer<Tfrm_CMP011> frm_CMP011;

namespace {

// The editors by caller key; each hands the dialog its four address fields.
const struct {
    // The key is compared with callerKey_ and the class name finds the open window. A new caller
    // needs a row here and must implement AddressReceiver, otherwise it receives nothing.
    const char* key;
    const char* className;
} kCallers[] = {
    {"CMPN02", "Tfrm_CMPN02"},
    {"CMPN04", "Tfrm_CMPN04"},
    {"CUT10", "Tfrm_CUT10"},
};

constexpr int kDongColumns = 6;
// These places match the captions given in the constructor and the order proc_DongSearch fills.
// Both columns are hidden and exist only for chooseDong to read.
constexpr int kDongCodeColumn = 3;
constexpr int kDongKindColumn = 5;

// Columns from index shown onwards are hidden but still hold data. With six captions and shown 3,
// columns 3 to 5 carry values the user does not see.
void setupList(QTableWidget* list, const QStringList& captions, int shown) {
    list->setColumnCount(int(captions.size()));
    list->setHorizontalHeaderLabels(captions);
    for (int c = shown; c < captions.size(); ++c)
        list->setColumnHidden(c, true);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(20);
    list->horizontalHeader()->setStretchLastSection(true);
}

// The row must already exist, so callers set the row count first. The table takes ownership of the
// new items.
void setRow(QTableWidget* list, int row, const QStringList& texts) {
    for (int c = 0; c < texts.size(); ++c)
        list->setItem(row, c, new QTableWidgetItem(texts.at(c)));
}

QString cell(const QTableWidget* list, int row, int column) {
    const QTableWidgetItem* item = list->item(row, column);
    // A cell that was not filled has no item and reads as empty text.
    return item ? item->text() : QString();
}

QStringList rowTexts(const QTableWidget* list, int row) {
    QStringList texts;
    // Hidden columns are included and empty cells keep their place, so the index in the result
    // equals the column.
    for (int c = 0; c < list->columnCount(); ++c)
        texts.append(cell(list, row, c));
    return texts;
}

bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

} // namespace

Tfrm_CMP011::Tfrm_CMP011(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_CMP011 = this;
    setModal(false);
    // CustomizeWindowHint turns off the default title bar parts, so the title, system menu and
    // close button each have to be asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(594, 398);
    setupList(cxViewAddr, {QStringLiteral("시도"), QStringLiteral("시군구"), QStringLiteral("읍면동/도로"),
                           QStringLiteral("지명코드"), QStringLiteral("순위"), QStringLiteral("동도로코드")},
              3);
    setupList(cxViewAddr2,
              {QStringLiteral("리"), QStringLiteral("번지"), QStringLiteral("세부지명"), QStringLiteral("X"),
               QStringLiteral("Y"), QString(), QStringLiteral("시군구"), QStringLiteral("읍면동"),
               QStringLiteral("도로명"), QStringLiteral("건물번호")},
              3);
    for (QPushButton* button : {btnInput, btnClose})
        button->setAutoDefault(false);
    for (QWidget* w : QList<QWidget*>{edtDong, edtPosName, cxViewAddr, cxViewAddr2})
        w->installEventFilter(this);
    connect(cxViewAddr, &QTableWidget::cellClicked, this, [this](int row) { chooseDong(row); });
    // Moving the focus is what continues the pick: eventFilter reacts to it by showing the second
    // list and loading the map.
    connect(cxViewAddr, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        chooseDong(row);
        edtPosName->setFocus();
    });
    connect(cxViewAddr2, &QTableWidget::cellClicked, this, [this](int row) { chooseDetail(row); });
    // A double click chooses the row and submits at once, the same as Enter on it.
    connect(cxViewAddr2, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        chooseDetail(row);
        btnInputClick();
    });
    connect(btnInput, &QPushButton::clicked, this, &Tfrm_CMP011::btnInputClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
}

void Tfrm_CMP011::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Restoring the minimised dialog must not wipe a half-made pick; only a show by the program
    // starts over.
    if (event->spontaneous())
        return;
    for (QLineEdit* e : {edtDong, edtPosName, edtCodeFileName, edtDongDoloType, lbAddrFront, lbAddrReal, cxtEndXval,
                         cxtEndYval})
        e->clear();
    lblEndAreaName->clear();
    lblEndDetailName->clear();
    // Gaining focus here also brings back the dong list, through eventFilter.
    edtDong->setFocus();
}

bool Tfrm_CMP011::eventFilter(QObject* watched, QEvent* event) {
    // Stays null for other events, so the tests of key below double as a test for a key event.
    const auto* key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease
                          ? static_cast<QKeyEvent*>(event)
                          : nullptr;
    if (watched == edtDong || watched == edtPosName) {
        const bool detail = watched == edtPosName;
        if (event->type() == QEvent::FocusIn) {
            showList(detail);
            if (detail)
                proc_MapLoad();
        } else if (key && key->key() == Qt::Key_Down) {
            if (event->type() == QEvent::KeyPress)
                (detail ? cxViewAddr2 : cxViewAddr)->setFocus();
            // Both press and release of Down are consumed, so the cursor key does not start a
            // search.
            return true;
        } else if (key && event->type() == QEvent::KeyRelease) {
            // Searches on release because this filter sees a press before the edit has handled it,
            // when the text still lacks the new character.
            detail ? proc_DetailSearch() : proc_DongSearch();
        }
    } else if (key && event->type() == QEvent::KeyPress && isEnter(key)) {
        // Enter on a list does what a double click does. With no current row the event goes on to
        // the normal handling.
        if (watched == cxViewAddr && cxViewAddr->currentRow() >= 0) {
            chooseDong(cxViewAddr->currentRow());
            edtPosName->setFocus();
            return true;
        }
        if (watched == cxViewAddr2 && cxViewAddr2->currentRow() >= 0) {
            chooseDetail(cxViewAddr2->currentRow());
            btnInputClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tfrm_CMP011::showList(bool detail) {
    cxViewAddr->setVisible(!detail);
    cxViewAddr2->setVisible(detail);
    if (detail)
        cxViewAddr2->scrollToBottom();
}

void Tfrm_CMP011::proc_DongSearch() {
    const QString key = addrpick::searchKey(edtDong->text(), false);
    // A key that is not searchable leaves the rows already shown.
    if (!addrpick::dongKeySearchable(key))
        return;
    const QList<addrpick::DongRow> rows = addrpick::searchDongs(g_AreaTable, key);
    cxViewAddr->setRowCount(0);
    cxViewAddr->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        // The empty text fills column 4, which keeps the kind in column 5 where chooseDong expects
        // it.
        const addrpick::DongRow& r = rows.at(i);
        setRow(cxViewAddr, i, {r.province, r.district, r.dongOrRoad, r.areaCode, QString(), r.kind});
    }
    if (!rows.isEmpty())
        cxViewAddr->setCurrentCell(0, 0);
}

void Tfrm_CMP011::chooseDong(int row) {
    if (row < 0 || row >= cxViewAddr->rowCount())
        return;
    const QStringList c = rowTexts(cxViewAddr, row);
    const addrpick::DongRow dong{c.value(0), c.value(1), c.value(2), c.value(kDongCodeColumn), c.value(kDongKindColumn)};
    // Code and kind are kept in these edits for proc_MapLoad, and the kind also for the detail
    // search and choice.
    edtCodeFileName->setText(dong.areaCode);
    edtDongDoloType->setText(dong.kind);
    const addrpick::DongChoice choice = addrpick::dongChoice(dong);
    // Some choices bring no area name; the label then keeps its text.
    if (choice.setsAreaName)
        lblEndAreaName->setText(choice.areaName);
    lbAddrFront->setText(choice.front);
}

void Tfrm_CMP011::proc_MapLoad() {
    // Copied before events are processed below, so the map loaded is the one that was tested even
    // if the edits change meanwhile.
    const QString code = edtCodeFileName->text(), kind = edtDongDoloType->text();
    if (!addrpick::placeMapExists(code, kind))
        return;
    // Lets the focus change and the switch of lists be painted before loading occupies the thread.
    QCoreApplication::processEvents();
    addrpick::loadPlaceMap(code, kind);
}

void Tfrm_CMP011::proc_DetailSearch() {
    const QString kind = edtDongDoloType->text();
    cxViewAddr2->setRowCount(0);
    // The results are slot numbers in the loaded map set, not addresses; each is resolved by
    // mapSlotAddress when its row is filled.
    const QList<int> lines = addrpick::searchDetails(kind, addrpick::searchKey(edtPosName->text(), true));
    cxViewAddr2->setRowCount(int(lines.size()));
    for (int i = 0; i < lines.size(); ++i)
        setRow(cxViewAddr2, i, detailGridRow(kind, mapSlotAddress(addrpick::kMapSet, lines.at(i))));
}

void Tfrm_CMP011::chooseDetail(int row) {
    if (row < 0 || row >= cxViewAddr2->rowCount())
        return;
    try {
        const QString kind = edtDongDoloType->text();
        // The kind decides how a row's columns are read, so it must be the one the rows were
        // filled with. The choice is worked out in full before any field is set, so an exception
        // there leaves the earlier pick untouched.
        const addrpick::DetailChoice choice =
            addrpick::detailChoice(kind, addressOfDetailGridRow(kind, rowTexts(cxViewAddr2, row)));
        if (choice.setsAreaName)
            lblEndAreaName->setText(choice.areaName);
        lblEndDetailName->setText(choice.detailName);
        lbAddrReal->setText(choice.rear);
        cxtEndXval->setText(choice.x);
        cxtEndYval->setText(choice.y);
    } catch (const std::exception& e) {
        WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
    }
}

bool Tfrm_CMP011::btnInputClick() {
    // Both the front and the rear part are needed, so a dong alone is refused and the dialog stays
    // open with what was entered.
    if (!addrpick::pickComplete(lbAddrFront->text(), lbAddrReal->text())) {
        ShowMessageBox(QStringLiteral("동/도로 및 번지/건물/명칭을 모두 입력해야 합니다."), kBoxInfo);
        return false;
    }
    // Runs before closing because it reads the pick from the dialog's own fields.
    handBack();
    close();
    return true;
}

void Tfrm_CMP011::handBack() {
    const addrpick::PickedAddress picked =
        addrpick::pickedAddress(lbAddrFront->text(), lbAddrReal->text(), lblEndAreaName->text(),
                                lblEndDetailName->text(), cxtEndXval->text(), cxtEndYval->text());
    for (const auto& caller : kCallers) {
        if (callerKey_ != QLatin1String(caller.key))
            continue;
        // The editor is looked up at this moment instead of being remembered, so one closed in the
        // meantime gives null and the pick is dropped.
        auto* receiver = dynamic_cast<AddressReceiver*>(featureWindow(QString::fromLatin1(caller.className)));
        if (!receiver)
            return;
        // Writes straight into the editor's own widgets; saving them remains the editor's task.
        const AddressFields fields = receiver->addressFields();
        fields.allParam->setText(picked.allParam);
        fields.mapX->setText(picked.x);
        fields.mapY->setText(picked.y);
        fields.shown->setText(picked.shown);
    }
}
