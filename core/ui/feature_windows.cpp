// Part of the main window: the one place of the core that includes the feature folders.
#include "core/ui/feature_windows.h"

#include "admin/tfrm_cmp.h"
#include "admin/tfrm_cmpn02.h"
#include "admin/tfrm_cmpn04.h"
#include "admin/tfrm_cmpn18.h"
#include "admin/tfrm_usr.h"
#include "admin/tfrm_usr10.h"
#include "core/ui/combo_fillers.h"
#include "core/session/object_tag.h"
#include "core/ui/tfrm_web.h"
#include "core/session/user_info.h"
#include "customers/tfrm_cut.h"
#include "customers/tfrm_cut10.h"
#include "customers/tfrm_gds.h"
#include "customers/tfrm_msg01.h"
#include "customers/tfrm_msg02.h"
#include "customers/tfrm_process_alarm.h"
#include "customers/tfrm_sel01.h"
#include "customers/tfrm_sms01.h"
#include "customers/tfrm_sms06.h"
#include "devices/tfrm_cid01.h"
#include "devices/tfrm_jon02.h"
#include "devices/tfrm_set.h"
#include "orders/board/tfrm_com01.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/board/tfrm_jon07.h"
#include "orders/board/tfrm_jon31.h"
#include "orders/board/tfrm_prt.h"
#include "orders/reception/tfrm_cash.h"
#include "orders/reception/tfrm_jon019.h"
#include "orders/reception/tfrm_jon30.h"
#include "orders/reception/tfrm_jon32.h"
#include "orders/reception/tfrm_jon33.h"
#include "reports/tfrm_lon.h"
#include "reports/tfrm_sel.h"
#include "reports/tfrm_sel20.h"
#include "reports/tfrm_stt.h"
#include "riders/tfrm_com02.h"
#include "riders/tfrm_jon10.h"
#include "riders/tfrm_wor.h"
#include "riders/tfrm_wor01.h"
#include "riders/tfrm_wor11.h"
#include "riders/tfrm_wor12.h"
#include "riders/tfrm_wor13.h"
#include "riders/tfrm_wor15.h"
#include "riders/tfrm_wor16.h"
#include "riders/tfrm_wor17.h"
#include "riders/tfrm_wor19.h"

#include <QWidget>

namespace {

using Key = FeatureWindowClass::Key;

// The row starts as no MDI child and with the Reference key; mdiClass and the board's row change
// that. The reference is held by address, so it has to live as long as the table does.
template <class Window>
FeatureWindowClass windowClass(const char* className, QPointer<Window>& reference, int tag = 0) {
    FeatureWindowClass c;
    c.className = QString::fromLatin1(className);
    c.tag = tag;
    c.create = [tag](QWidget* owner) -> QWidget* {
        auto* window = new Window(owner);
        // Tag 0 stands for no Tag, so the new window keeps whatever its constructor left there.
        if (tag != 0)
            setTag(window, tag);
        return window;
    };
    // The QPointer itself is captured, not the window it holds now: the row is built once, while
    // windows come and go. A destroyed window reads as null here. The factory above does not set
    // the reference, so instance() sees a new window only after something else has.
    c.instance = [&reference]() -> QWidget* { return reference.data(); };
    return c;
}

// The key text is compared for Caption and Name; a Reference row ignores it and may pass an empty
// one, as Tfrm_SET does.
template <class Window>
FeatureWindowClass mdiClass(const char* className, QPointer<Window>& reference, int tag, Key key,
                            const QString& keyText) {
    FeatureWindowClass c = windowClass(className, reference, tag);
    c.mdi = true;
    c.key = key;
    c.keyText = keyText;
    return c;
}

// Binds a refresh routine of a window class to the widget the main window hands over.
template <class Window> std::function<void(QWidget*)> routine(void (Window::*member)()) {
    // The cast comes first because the widget arrives untyped: null or a window of another class
    // makes the call do nothing, instead of running the member on a wrong object.
    return [member](QWidget* widget) {
        if (auto* window = qobject_cast<Window*>(widget))
            (window->*member)();
    };
}

// Takes the row by value and hands the changed copy back, so it can wrap windowClass or mdiClass
// right in the table. The rows left unwrapped keep an empty branchRefresh.
template <class Window> FeatureWindowClass refreshed(FeatureWindowClass c, void (Window::*member)()) {
    c.branchRefresh = routine(member);
    return c;
}

// Class names and non-zero Tags must stay unique here, since both lookups stop at the first match.
// A row without a Tag, such as Tfrm_SET, is reached by class name alone, so a branch selection
// passes it by.
QList<FeatureWindowClass> buildTable() {
    return {
        // The order board: a standing MDI child, found by its reference.
        [] {
            // Built from windowClass rather than mdiClass, so the key stays Reference and the MDI
            // mark is set by hand below.
            FeatureWindowClass c = refreshed(windowClass("Tfrm_JON03", frm_JON03, Tfrm_JON03::kBoardTag),
                                             &Tfrm_JON03::rb_SearchClick);
            c.mdi = true;
            return c;
        }(),
        // Feature windows of the toolbar.
        refreshed(mdiClass("Tfrm_WOR", frm_WOR, 500, Key::Caption, QStringLiteral("WOR")),
                  &Tfrm_WOR::proc_BranchRefresh),
        refreshed(mdiClass("Tfrm_CUT", frm_CUT, 600, Key::Name, QStringLiteral("frm_CUT")),
                  &Tfrm_CUT::proc_BranchRefresh),
        refreshed(mdiClass("Tfrm_USR", frm_USR, 900, Key::Name, QStringLiteral("frm_USR")),
                  &Tfrm_USR::proc_BranchRefresh),
        refreshed(mdiClass("TfrmCMP", frmCMP, 1000, Key::Caption, QStringLiteral("CMP")),
                  &TfrmCMP::proc_OrgTabRefresh),
        refreshed(mdiClass("TfrmSTT", frmSTT, 1100, Key::Caption, QStringLiteral("STT")),
                  &TfrmSTT::proc_BranchRefresh),
        refreshed(mdiClass("TfrmGDS", frmGDS, 1500, Key::Caption, QStringLiteral("GDS00")),
                  &TfrmGDS::proc_BranchRefresh),
        refreshed(mdiClass("TfrmSEL", frmSEL, 1600, Key::Name, QStringLiteral("frmSEL")),
                  &TfrmSEL::proc_BranchRefresh),
        mdiClass("Tfrm_WEB", frm_WEB, 2000, Key::Caption, QStringLiteral("WEB")),
        mdiClass("TfrmLON", frmLON, 2100, Key::Caption, QStringLiteral("가맹점 대출")),
        mdiClass("Tfrm_SET", frm_SET, 0, Key::Reference, QString()),
        // Windows created once and kept until the end.
        windowClass("TfrmCID01", frmCID01),
        windowClass("TfrmProcessAlarm", frmProcessAlarm),
        windowClass("TfrmCash", frmCash),
        windowClass("Tfrm_JON07", frm_JON07),
        windowClass("Tfrm_JON02", frm_JON02),
        windowClass("TfrmSel01", frmSel01),
        windowClass("Tfrm_JON30", frm_JON30),
        windowClass("Tfrm_JON10", frm_JON10),
        windowClass("Tfrm_Jon32", frm_Jon32),
        windowClass("TfrmJON33", frmJON33),
        windowClass("TfrmJON019", frmJON019),
        windowClass("Tfrm_COM02", frm_COM02),
        windowClass("Tfrm_SMS06", frm_SMS06),
        windowClass("Tfrm_PRT", frm_PRT),
        windowClass("Tfrm_WOR17", frm_WOR17),
        windowClass("TfrmWOR19", frmWOR19),
        windowClass("Tfrm_MSG01", frm_MSG01),
        windowClass("Tfrm_MSG02", frm_MSG02),
        windowClass("Tfrm_WOR01", frm_WOR01),
        // Windows their own subsystems create on demand; the main window reloads or closes
        // them while they exist.
        windowClass("Tfrm_COM01", frm_COM01),
        windowClass("Tfrm_SMS01", frm_SMS01),
        windowClass("Tfrm_JON31", frm_JON31),
        windowClass("Tfrm_WOR16", frm_WOR16),
        windowClass("Tfrm_CUT10", frm_CUT10),
        windowClass("Tfrm_CMPN02", frm_CMPN02),
        windowClass("Tfrm_CMPN04", frm_CMPN04),
        windowClass("Tfrm_CMPN18", frm_CMPN18),
        windowClass("Tfrm_USR10", frm_USR10),
        windowClass("TfrmSEL20", frmSEL20),
        windowClass("Tfrm_WOR11", frm_WOR11),
        windowClass("Tfrm_WOR12", frm_WOR12),
        windowClass("Tfrm_WOR13", frm_WOR13),
        windowClass("Tfrm_WOR15", frm_WOR15),
    };
}

// One step of the re-sync's reload. The class name must be spelled as in the table, or the lookup
// finds no window and the step is skipped without a sign.
struct ResyncReload {
    const char* className;
    std::function<void(QWidget*)> reload;
};

// Asked afresh at each reload, so the answer follows the user data of that moment although the
// list of steps is built once.
bool storeUser() {
    return g_UserInfo.StoreLevel == QLatin1String("1");
}

const QList<ResyncReload>& resyncReloads() {
    // The order of the entries is the order in which the windows reload.
    static const QList<ResyncReload> reloads{
        {"Tfrm_CMPN02", routine(&Tfrm_CMPN02::proc_HdBrCombosReload)},
        {"Tfrm_CMPN04", routine(&Tfrm_CMPN04::proc_HdBrCombosReload)},
        {"Tfrm_CMPN18", routine(&Tfrm_CMPN18::proc_HdBrCombosReload)},
        {"Tfrm_COM01", routine(&Tfrm_COM01::proc_BrCombosReload)},
        {"Tfrm_CUT",
         [](QWidget* widget) {
             // Both members have the same pointer type, so the condition picks one and routine()
             // wraps it on the spot. Choosing outside the lambda would fix the choice when the
             // list is first built.
             routine(storeUser() ? &Tfrm_CUT::proc_StCombosReload : &Tfrm_CUT::proc_HdBrCombosReload)(widget);
         }},
        {"Tfrm_CUT10", routine(&Tfrm_CUT10::proc_StCombosReload)},
        {"TfrmGDS",
         [](QWidget* widget) {
             // This window has no reload routine of its own in the list; its two groups of combos
             // are filled from here, both with the same flags.
             auto* goods = qobject_cast<TfrmGDS*>(widget);
             if (!goods)
                 return;
             const QString no = QStringLiteral("N");
             FillHdBrCombos(goods->ComboStoreArrayHdCode, goods->ComboStoreArrayHdName,
                            goods->ComboStoreArrayBrCode, goods->ComboStoreArrayBrName, no, no);
             FillHdBrCombos(goods->comboStoreGoodsHdCode, goods->comboStoreGoodsHdName,
                            goods->comboStoreGoodsBrCode, goods->comboStoreGoodsBrName, no, no);
         }},
        {"TfrmJON019", routine(&TfrmJON019::proc_BrCombosReload)},
        {"TfrmSEL", routine(&TfrmSEL::proc_HdBrCombosReload)},
        {"TfrmSEL20", routine(&TfrmSEL20::proc_BrCombosReload)},
        {"Tfrm_USR", routine(&Tfrm_USR::proc_HdBrCombosReload)},
        {"Tfrm_USR10", routine(&Tfrm_USR10::proc_HdBrCombosReload)},
        {"Tfrm_WOR", routine(&Tfrm_WOR::proc_HdBrCombosReload)},
        {"Tfrm_WOR01", routine(&Tfrm_WOR01::proc_HdBrCombosReload)},
        {"Tfrm_WOR11", routine(&Tfrm_WOR11::proc_BrCombosReload)},
        {"Tfrm_WOR12", routine(&Tfrm_WOR12::proc_BrCombosReload)},
        {"Tfrm_WOR13", routine(&Tfrm_WOR13::proc_BrCombosReload)},
        {"Tfrm_WOR15", routine(&Tfrm_WOR15::proc_BrCombosReload)},
    };
    return reloads;
}

} // namespace

const QList<FeatureWindowClass>& featureWindowClasses() {
    // Built at the first call and never changed afterwards, so the row pointers the lookups return
    // stay valid until the program ends.
    static const QList<FeatureWindowClass> table = buildTable();
    return table;
}

// The name is compared exactly, case included: "Tfrm_WOR" finds its row, "tfrm_wor" gives null.
const FeatureWindowClass* featureWindowClass(const QString& className) {
    for (const FeatureWindowClass& c : featureWindowClasses())
        if (c.className == className)
            return &c;
    return nullptr;
}

const FeatureWindowClass* featureWindowClassByTag(int tag) {
    // Many rows carry 0, so without this test a widget that has no Tag would be taken for the
    // first of them.
    if (tag == 0)
        return nullptr;
    for (const FeatureWindowClass& c : featureWindowClasses())
        if (c.tag == tag)
            return &c;
    return nullptr;
}

// Does not look for a window that already exists: two calls make two windows. A caller that wants
// a single one asks featureWindow first.
QWidget* createFeatureWindow(const QString& className, QWidget* owner) {
    const FeatureWindowClass* c = featureWindowClass(className);
    return c ? c->create(owner) : nullptr;
}

// Null has two meanings here: the class is not in the table, or it has no window now.
QWidget* featureWindow(const QString& className) {
    const FeatureWindowClass* c = featureWindowClass(className);
    return c ? c->instance() : nullptr;
}

// An unknown class name and a null widget both answer false. The null test also keeps the
// Reference case honest: without it, null would equal the empty reference of a window that is
// gone.
bool isFeatureWindow(const QString& className, const QWidget* widget) {
    const FeatureWindowClass* c = featureWindowClass(className);
    if (!c || !widget)
        return false;
    switch (c->key) {
    case Key::Caption:
        // Depends on the window keeping its title: with the key text "WOR", a window retitled "WOR
        // 2" is no longer found.
        return widget->windowTitle() == c->keyText;
    case Key::Name:
        // An object name of "FRM_CUT" matches the key text "frm_CUT".
        return widget->objectName().compare(c->keyText, Qt::CaseInsensitive) == 0;
    case Key::Reference:
        return widget == c->instance();
    }
    // Reached only when the key is none of the three values above.
    return false;
}

void refreshForBranchSelection(QWidget* activeWindow) {
    if (!activeWindow)
        return;
    // The Tag picks the row and the row's routine then casts the widget to its class, so a foreign
    // widget that happens to carry the same Tag is left alone.
    const FeatureWindowClass* c = featureWindowClassByTag(tagOf(activeWindow));
    // Tag 2000 finds the row of Tfrm_WEB, whose routine is empty; calling an empty std::function
    // would throw.
    if (c && c->branchRefresh)
        c->branchRefresh(activeWindow);
}

void reloadAfterResync() {
    // Each window is looked up just before its own step, so one that an earlier reload destroyed
    // is skipped rather than used.
    for (const ResyncReload& step : resyncReloads())
        if (QWidget* window = featureWindow(QString::fromLatin1(step.className)))
            step.reload(window);
}

// The names must match the table's class names letter for letter; a misspelled one yields no
// window and is passed over silently.
QStringList shutdownCloseOrder() {
    return {QStringLiteral("Tfrm_JON07"), QStringLiteral("Tfrm_JON02"), QStringLiteral("Tfrm_JON31"),
            QStringLiteral("Tfrm_MSG01"), QStringLiteral("Tfrm_MSG02"), QStringLiteral("Tfrm_COM02"),
            QStringLiteral("Tfrm_SMS01"), QStringLiteral("Tfrm_SMS06"), QStringLiteral("Tfrm_WOR01"),
            QStringLiteral("Tfrm_WOR16"), QStringLiteral("Tfrm_PRT"),   QStringLiteral("TfrmSEL"),
            QStringLiteral("TfrmSel01"),  QStringLiteral("TfrmGDS"),    QStringLiteral("TfrmCID01"),
            QStringLiteral("Tfrm_CUT"),   QStringLiteral("Tfrm_WEB"),   QStringLiteral("TfrmSTT")};
}

// The lookup runs anew for each name, so a window that went away with an earlier one is not
// touched. The result of close() is not looked at: a window that refuses to close does not stop
// the rest.
void closeWindowsAtShutdown() {
    for (const QString& className : shutdownCloseOrder())
        if (QWidget* window = featureWindow(className))
            window->close();
}
