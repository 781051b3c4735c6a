#include "customers/customers_windows.h"

#include "core/session/user_info.h"
#include "core/ui/window_registry.h"
#include "customers/tfrm_cut.h"
#include "customers/tfrm_sel01.h"
#include "customers/tfrm_sms06.h"
#include "customers/tfrm_msg01.h"
#include "customers/tfrm_msg02.h"
#include "customers/tfrm_sms01.h"
#include "customers/tfrm_cut10.h"
#include "customers/tfrm_sms.h"

namespace {

const QString kCustomerButton = QStringLiteral("btnMainCustomer");

// 고객문자전송: the send dialog emptied for one number that the user types. The mode a list
// left behind would send to that list's checked rows, and without a mode the typed number
// would go nowhere without a word, so the command sets one-number sending charged to the
// user's own organisation.
void openEmptySmsDialog() {
    auto* dialog = qobject_cast<Tfrm_SMS01*>(featureWindow(QStringLiteral("Tfrm_SMS01")));
    if (!dialog)
        dialog = qobject_cast<Tfrm_SMS01*>(createFeatureWindow(QStringLiteral("Tfrm_SMS01"), nullptr));
    if (!dialog)
        return;
    const bool store = g_UserInfo.storeUser();
    dialog->setSendFields(QStringLiteral("JON03_CUST"), store ? QStringLiteral("1") : QStringLiteral("0"),
                          store ? g_UserInfo.StCode : g_UserInfo.BrCode);
    dialog->setReceiverVisible(true);
    dialog->prepareMessage(QString(), {});
    dialog->ed_receiver->clear();
    dialog->show();
}

// The SMS commands, which the main window (it has no menu) drops down from 고객.
void registerMenuCommands(WindowRegistry& registry) {
    registry.addMenuCommand({.code = QStringLiteral("801"),
                             .caption = QStringLiteral("고객문자전송"),
                             .routine = openEmptySmsDialog,
                             .toolbarButton = kCustomerButton});
    const std::pair<int, const char*> pages[] = {{802, "SMS발송"}, {803, "조회결과(상세)"}, {804, "수신거부관리"},
                                                 {805, "조회결과(일별)"}};
    const int pageOf[] = {0, 2, 4, 3};
    for (int i = 0; i < 4; ++i)
        registry.addMenuCommand({.code = QString::number(pages[i].first),
                                 .caption = QString::fromUtf8(pages[i].second),
                                 .className = QStringLiteral("TfrmSMS"),
                                 .pageIndex = pageOf[i],
                                 .toolbarButton = kCustomerButton});
}

} // namespace

void registerCustomerWindows(WindowRegistry& registry) {
    using Key = FeatureWindowClass::Key;
    registry.add(mdiWindowClass("Tfrm_CUT", frm_CUT, 600, Key::Name, QStringLiteral("frm_CUT")));
    // An MDI child that the main window makes once at start-up and again after it is closed.
    FeatureWindowClass sale = windowClass("TfrmSel01", frmSel01);
    sale.mdi = true;
    registry.add(sale);
    registry.add(windowClass("Tfrm_SMS06", frm_SMS06));
    registry.add(windowClass("Tfrm_MSG01", frm_MSG01));
    registry.add(windowClass("Tfrm_MSG02", frm_MSG02));
    registry.add(windowClass("Tfrm_SMS01", frm_SMS01));
    registry.add(windowClass("Tfrm_CUT10", frm_CUT10));
    registry.add(mdiWindowClass("TfrmSMS", frmSMS, 800, Key::Caption, QStringLiteral("SMS")));
    registerMenuCommands(registry);
}
