/*
 * Fills the settings window from the program-wide settings and writes each group back when its own
 * button is clicked. The constructor wires the controls, fills the port lists and hides the pages
 * that do not fit the kind of user; each real showing then loads the values and returns to the
 * first page. Loads read g_StartupSettings, the caller-ID globals and the two menu lists, while
 * the save handlers pass the controls' values and g_IniFile to the save helpers. The port lists
 * must be filled before loadCidPage runs, because it finds the saved port by searching them.
 */
#include "devices/tfrm_set.h"

#include "core/files/log.h"
#include "core/session/hosts.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/ini_copies.h"
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "core/settings/startup_settings.h"
#include "core/ui/settings_board_host.h"
#include "devices/local_settings_save.h"
#include "devices/serial_port_list.h"
#include "devices/tfrm_cid01.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>

QPointer<Tfrm_SET> frm_SET;

namespace {

// Positions in cxPageControl1, counted from 0. Moving a tab in the form means changing these
// numbers, since pages are switched and renamed by position.
constexpr int kMenuPage = 1;
constexpr int kBranchSmsPage = 3;
const QString kSaved = QStringLiteral("저장하였습니다.");

} // namespace

Tfrm_SET::Tfrm_SET(QWidget* owner) : QWidget(owner, Qt::Window) {
    setupUi(this);
    // Closed feature windows free themselves; the next opening creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    // A QPointer turns null by itself when the closed window is deleted, so closeEvent need not
    // clear it.
    frm_SET = this;
    // The sizes show their thousands separators whatever the machine's own number format.
    for (QSpinBox* size : {edtWor16Width, edtWor16Height, edtJon31Width, edtJon31Height})
        size->setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
    connectControls();
    proc_SetFormInit();
    // Store users lose the menu page and keep the caller-ID page; other users lose the caller-ID
    // page and see page 3 under its branch caption.
    if (g_UserInfo.storeUser()) {
        setPageVisible(cxPageControl1, tabSetMenu, false);
    } else {
        cxPageControl1->setTabText(kBranchSmsPage, QStringLiteral("지사SMS설정"));
        setPageVisible(cxPageControl1, TabSetStCID, false);
    }
    applyStoreLayout();
}

void Tfrm_SET::applyMenuRights() {
    // This can hide the menu page but not bring it back: for a user who is no store the tabs stay
    // as they are.
    if (g_UserInfo.storeUser())
        setPageVisible(cxPageControl1, tabSetMenu, false);
}

void Tfrm_SET::proc_SetFormInit() {
    if (g_IniFile)
        fillLocalMapWhenEmpty(*g_IniFile);
    const QStringList ports = serialPortChoices({g_StartupSettings.printerPort, g_CidComPort});
    for (QComboBox* box : {cxComboBox1, ComboStCIDPort}) {
        // Clearing first lets this method run again without doubling the entries.
        box->clear();
        box->addItems(ports);
    }
}

void Tfrm_SET::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Loading then would throw away edits that are not saved yet.
    if (event->spontaneous())
        return;
    proc_SetGeneralLoad();
    if (g_UserInfo.storeUser())
        proc_SmsStorePickersLoad();
    else
        proc_SmsBranchPickersLoad();
    // Set directly and not through showGeneralPage, which could load the general values a second
    // time.
    cxPageControl1->setCurrentIndex(0);
}

void Tfrm_SET::closeEvent(QCloseEvent* event) {
    try {
        WriteLog(QStringLiteral("종료 처리 SET   01"), g_LogFolder + QStringLiteral("close.log"), 0);
    } catch (const LogWriteError&) {
        // A trace of the close is no reason to keep the window open.
    }
    // Once accepted, the close deletes the window through WA_DeleteOnClose, so a plain pointer to
    // it must not be used afterwards.
    event->accept();
}

void Tfrm_SET::showGeneralPage() {
    // When the page is already in front nothing is loaded, so values being typed there are kept.
    if (cxPageControl1->currentIndex() == 0)
        return;
    cxPageControl1->setCurrentIndex(0);
    proc_SetGeneralLoad();
}

void Tfrm_SET::showMenuPage() {
    // Store users have no menu page to go to.
    if (cxPageControl1->currentIndex() == kMenuPage || !cxPageControl1->isTabVisible(kMenuPage))
        return;
    cxPageControl1->setCurrentIndex(kMenuPage);
    proc_SetAcceptLoad();
}

// The page it prepared is never shown: nothing to do.
void Tfrm_SET::proc_SetAcceptLoad() {}

void Tfrm_SET::proc_SetGeneralLoad() {
    StartupSettings& s = g_StartupSettings;
    // Read from the file again, with 1 for a missing key; without a settings file the value in
    // memory stays.
    if (g_IniFile)
        s.mouseOver = g_IniFile->ReadInteger(QStringLiteral("MOUSE_OVER"), QStringLiteral("MOUSE_OVER"), 1);
    loadAlarmRows();
    loadAreas();
    // A kind other than 1, 2 or 3 checks nothing and leaves the radio buttons as they were.
    if (s.defaultServiceKind == QLatin1String("1"))
        radOrder->setChecked(true);
    else if (s.defaultServiceKind == QLatin1String("2"))
        radDelivery->setChecked(true);
    else if (s.defaultServiceKind == QLatin1String("3"))
        radQuick->setChecked(true);
    // Emptied first because this load can run several times for one window. Entries moved but not
    // saved go back to where the two global lists hold them.
    listOkMenu->clear();
    listNoMenu->clear();
    for (const QString& entry : g_MenuOkList)
        if (!entry.trimmed().isEmpty())
            listOkMenu->addItem(entry);
    for (const QString& entry : g_MenuNoList)
        if (!entry.trimmed().isEmpty())
            listNoMenu->addItem(entry);
    loadScreenPage();
    loadCidPage();
    loadPrinter();
}

void Tfrm_SET::loadScreenPage() {
    const StartupSettings& s = g_StartupSettings;
    edtWor16Width->setValue(s.wor16Width);
    edtWor16Height->setValue(s.wor16Height);
    edtJon31Width->setValue(s.jon31Width);
    edtJon31Height->setValue(s.jon31Height);
    EditAutoDeliverySearch->setText(s.jon30AutoSearch);
    // Any value but BIG, an empty one included, selects RadioSumnailImage.
    if (s.goodsImageSize == QLatin1String("BIG"))
        RadioOriginalImage->setChecked(true);
    else
        RadioSumnailImage->setChecked(true);
}

void Tfrm_SET::loadCidPage() {
    // The position in this array plus 1 is the stored device number. ButtonStCIDClick repeats the
    // same order, and the two must change together.
    const std::array<QRadioButton*, 5> radios = {RadioSt050, RadioStCallStar, RadioStSeeID, RadioStSeeIDPort4,
                                                 RadioStZCall};
    bool ok = false;
    const int type = g_CidDeviceType.trimmed().toInt(&ok);
    // Text that is no number, or a number outside 1 to 5, leaves the radios untouched; "3" checks
    // index 2, RadioStSeeID.
    if (ok && type >= 1 && type <= int(radios.size()))
        radios[size_t(type - 1)]->setChecked(true);
    // findText gives -1 for a port that is not in the list, which leaves the box without a
    // selection.
    ComboStCIDPort->setCurrentIndex(ComboStCIDPort->findText(g_CidComPort));
    ComboStCIDBaudrate->setEditText(QString::number(g_CidComBaud));
}

void Tfrm_SET::moveSelected(QListWidget* from, QListWidget* to) {
    QListWidgetItem* item = from->currentItem();
    // A list can have a current item that is not selected, so both are checked before anything
    // moves.
    if (!item || !item->isSelected())
        return;
    to->addItem(item->text());
    // takeItem hands the item's ownership to the caller, so it has to be deleted here; its text
    // was copied before.
    delete from->takeItem(from->row(item));
}

void Tfrm_SET::btnMenuDelClick() { moveSelected(listOkMenu, listNoMenu); }

void Tfrm_SET::btnMenuAddClick() { moveSelected(listNoMenu, listOkMenu); }

void Tfrm_SET::btnMenuClick() {
    auto entries = [](const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out.append(list->item(i)->text());
        return out;
    };
    if (g_IniFile)
        saveMenuLists(*g_IniFile, entries(listOkMenu), entries(listNoMenu));
    // Comes after the save, so that a board reading the menu lists finds the new ones. Without
    // such a host the step is left out.
    if (SettingsBoardHost* board = host<SettingsBoardHost>())
        board->rebuildGoodsMenu();
}

void Tfrm_SET::btnWor16SetClick() {
    if (g_IniFile)
        saveMapViewSize(*g_IniFile, MapView::Riders, edtWor16Width->value(), edtWor16Height->value(),
                        g_StartupSettings);
    ShowMessageBox(kSaved, kBoxInfo);
}

void Tfrm_SET::btnJon31SetClick() {
    if (g_IniFile)
        saveMapViewSize(*g_IniFile, MapView::StartArrival, edtJon31Width->value(), edtJon31Height->value(),
                        g_StartupSettings);
    ShowMessageBox(kSaved, kBoxInfo);
}

void Tfrm_SET::ButtonAutoDeliverySearchClick() {
    if (g_IniFile)
        saveAutoSearch(*g_IniFile, EditAutoDeliverySearch->text(), g_StartupSettings);
    ShowMessageBox(QStringLiteral("정상적으로 저장되었습니다."), kBoxInfo);
}

void Tfrm_SET::ButtonStCIDClick() {
    // placeControl(false) comes first for every type, and placeControl(true) follows only for type
    // 5. Both are skipped while frmCID01 does not exist.
    CidDevices* devices = frmCID01 ? &frmCID01->devices : nullptr;
    if (devices)
        devices->placeControl(false);
    const std::array<QRadioButton*, 5> radios = {RadioSt050, RadioStCallStar, RadioStSeeID, RadioStSeeIDPort4,
                                                 RadioStZCall};
    // Starting from the stored type keeps it when no radio is checked. Otherwise the position
    // decides: RadioStSeeIDPort4 at index 3 gives "4".
    QString type = g_CidDeviceType;
    for (size_t i = 0; i < radios.size(); ++i)
        if (radios[i]->isChecked())
            type = QString::number(i + 1);
    if (type == QLatin1String("5") && devices)
        devices->placeControl(true);
    if (g_IniFile)
        saveCidSettings(*g_IniFile, type, ComboStCIDPort->currentText(), ComboStCIDBaudrate->currentText());
    // The caller-ID link keeps its device until it is connected again.
    ShowMessageBox(kSaved, kBoxInfo);
}

void Tfrm_SET::connectControls() {
    connectGeneralPage();
    connectSmsPages();
    connect(btnMenuDel, &QPushButton::clicked, this, [this] { btnMenuDelClick(); });
    connect(btnMenuAdd, &QPushButton::clicked, this, [this] { btnMenuAddClick(); });
    connect(btnMenu, &QPushButton::clicked, this, [this] { btnMenuClick(); });
    connect(btnWor16Set, &QPushButton::clicked, this, [this] { btnWor16SetClick(); });
    connect(btnJon31Set, &QPushButton::clicked, this, [this] { btnJon31SetClick(); });
    connect(ButtonAutoDeliverySearch, &QPushButton::clicked, this, [this] { ButtonAutoDeliverySearchClick(); });
    connect(ButtonStCID, &QPushButton::clicked, this, [this] { ButtonStCIDClick(); });
    // clicked fires for a user's click but not for setChecked, so loadCidPage can check this radio
    // without replacing the saved rate with 19200.
    connect(RadioStCallStar, &QRadioButton::clicked, this,
            [this] { ComboStCIDBaudrate->setEditText(QStringLiteral("19200")); });
}
