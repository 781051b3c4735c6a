// The settings window's two pages of server SMS templates: the customer page and the store
// (or, for users who are not store users, branch) page, with their pickers.
#include "devices/tfrm_set.h"

#include "core/files/daily_log.h"
#include "core/master/master_data.h"
#include "core/session/user_info.h"
#include "core/text/codepage.h"
#include "core/ui/busy_cursor.h"
#include "core/ui/plain_text_limit.h"
#include "devices/sms_templates.h"

#include <QSignalBlocker>

namespace {

// Row numbers as they stand in the widget names. The two ranges lie on either side of 20, which
// smsSwitch and connectSmsPages use to tell the pages apart, and a place in these lists is also
// the place in the page's rows.
const QList<int> kCustomerRows = {1, 2, 3, 4, 5, 6, 7};
const QList<int> kSenderRows = {21, 22, 23, 24, 25, 26};

QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

// Row 3 is memMsg03 and row 21 is memMsg21: the texts of both pages share one name prefix, unlike
// the switches.
QPlainTextEdit* Tfrm_SET::smsMemo(int row) const { return named<QPlainTextEdit>(QStringLiteral("memMsg") + two(row)); }

QCheckBox* Tfrm_SET::smsSwitch(int row) const {
    return named<QCheckBox>((row < 20 ? QStringLiteral("chkCusSM") : QStringLiteral("chkSenderSM")) + two(row));
}

void Tfrm_SET::connectSmsPages() {
    for (const QList<int>* rows : {&kCustomerRows, &kSenderRows})
        for (int row : *rows) {
            QPlainTextEdit* memo = smsMemo(row);
            auto* counter = named<QLabel>((row < 20 ? QStringLiteral("lbCusSmsLen") : QStringLiteral("lbSenderSmsLen")) + two(row));
            LimitPlainTextBytes(memo, kSmsMemoBytes);
            // The counter shows CP949 bytes, not characters: "가A" counts as 3. It follows
            // setPlainText too, so loading a page refreshes it.
            connect(memo, &QPlainTextEdit::textChanged, this,
                    [memo, counter] { counter->setText(QString::number(cp949::byteCount(memo->toPlainText()))); });
            const QString tokenPrefix = (row < 20 ? QStringLiteral("btnCusSms") : QStringLiteral("btnSenderSms")) + two(row);
            // Token buttons are found by name: the row's prefix and two more characters, so
            // btnCusSms0102 belongs to row 1. The length test keeps out longer names with the same
            // start.
            for (QPushButton* token : findChildren<QPushButton*>())
                if (token->objectName().startsWith(tokenPrefix) && token->objectName().size() == tokenPrefix.size() + 2)
                    connect(token, &QPushButton::clicked, this, [this, row, token] { btnCusSms0101Click(row, token->text()); });
        }
    const struct {
        QComboBox* name;
        QComboBox* code;
        bool store;
        int mode;
    } pickers[] = {{cboSetCustSMSBRName, cboSetCustSMSBRCode, false, kCustomerMode},
                   {cboSetSenderSMSBRName, cboSetSenderSMSBRCode, false, kSenderMode},
                   {cboSetCustSMSSTName, cboSetCustSMSSTCode, true, kCustomerMode},
                   {cboSetSenderSMSSTName, cboSetSenderSMSSTCode, true, kSenderMode}};
    for (const auto& p : pickers) {
        // A new name moves the hidden code list to the same position and then loads the page for
        // that code; position -1 gives an empty code and loads nothing. p is captured by value
        // because the table ends with this method.
        connect(p.name, &QComboBox::currentIndexChanged, this, [this, p] {
            p.code->setCurrentIndex(p.name->currentIndex());
            const QString code = p.code->currentText();
            if (code.isEmpty())
                return;
            if (p.store)
                proc_StSmsCfgLoad(code, p.mode);
            else
                proc_BrSmsCfgLoad(code, p.mode);
        });
        // The hidden code list only moves its name list.
        connect(p.code, &QComboBox::currentIndexChanged, this, [p] {
            // Without the blocker, a move of the code list would come back through the name list
            // and load the page.
            const QSignalBlocker quiet(p.name);
            p.name->setCurrentIndex(p.code->currentIndex());
        });
    }
    connect(btnCusSMSSave, &QPushButton::clicked, this, [this] { btnCusSMSSaveClick(); });
    connect(btnSenderSMSSave, &QPushButton::clicked, this, [this] { btnSenderSMSSaveClick(); });
}

void Tfrm_SET::btnCusSms0101Click(int row, const QString& caption) {
    QPlainTextEdit* memo = smsMemo(row);
    // A token that would pass 90 bytes is left out without a word.
    if (const std::optional<QString> text = withSmsToken(memo->toPlainText(), caption))
        memo->setPlainText(*text);
}

// Fills the four lists with the entries, with their signals held, and then selects the
// given position in each, which loads both pages.
void Tfrm_SET::fillSmsPickers(const std::array<QComboBox*, 4>& lists, const QStringList& names,
                              const QStringList& codes, int selected) {
    for (size_t i = 0; i < lists.size(); ++i) {
        const QSignalBlocker quiet(lists[i]);
        lists[i]->clear();
        // Callers pass name, code, name, code: even places get the names and odd ones the codes.
        lists[i]->addItems(i % 2 == 0 ? names : codes);
        // Filling an empty list selects its first entry by itself. Back at -1, the selection
        // further down is a change even for position 0, so the signal that loads the page is
        // emitted.
        lists[i]->setCurrentIndex(-1);
    }
    if (names.isEmpty())
        return;
    // Each name list stands before its code list, so selecting it moves the code and loads the
    // page. The code list is then already in position and emits nothing, which keeps it to one
    // load per page.
    for (QComboBox* list : lists)
        list->setCurrentIndex(selected);
}

void Tfrm_SET::showSmsPickers(bool store) {
    pnlCustSMSBR->setVisible(!store);
    pnlSenderSMSBR->setVisible(!store);
    pnlCustSMSST->setVisible(store);
    pnlSenderSMSST->setVisible(store);
    gbCusSms06->setVisible(!store);
    chkStCardOk->setVisible(store);
    chkStCardCancel->setVisible(store);
}

void Tfrm_SET::proc_SmsBranchPickersLoad() {
    showSmsPickers(false);
    QStringList names, codes;
    for (int i = 0; i < g_BranchCodes.size(); ++i) {
        const TBR_NO_LIST branch = g_BranchList.at(i);
        // A branch code listed more than once enters with its first name.
        if (codes.contains(branch.BrCode()))
            continue;
        names.append(branch.BrName());
        codes.append(branch.BrCode());
    }
    // indexOf gives -1 when the user's own branch is not in the list; the first entry is taken
    // then.
    fillSmsPickers({cboSetCustSMSBRName, cboSetCustSMSBRCode, cboSetSenderSMSBRName, cboSetSenderSMSBRCode}, names, codes,
                   qMax(0, int(codes.indexOf(g_UserInfo.BrCode))));
}

void Tfrm_SET::proc_SmsStorePickersLoad() {
    showSmsPickers(true);
    QStringList names, codes;
    for (int i = 0; i < g_StoreList.count(); ++i) {
        const TST_NO_LIST store = g_StoreList.at(i);
        // An entry with an empty code could be picked but would load nothing, so it is left out.
        if (store.StCode().isEmpty())
            continue;
        names.append(store.StName());
        codes.append(store.StCode());
    }
    fillSmsPickers({cboSetCustSMSSTName, cboSetCustSMSSTCode, cboSetSenderSMSSTName, cboSetSenderSMSSTCode}, names, codes, 0);
}

void Tfrm_SET::proc_BrSmsCfgLoad(const QString& code, int mode) { loadSmsPage(SmsOwner::Branch, code, mode); }

void Tfrm_SET::proc_StSmsCfgLoad(const QString& code, int mode) { loadSmsPage(SmsOwner::Store, code, mode); }

void Tfrm_SET::loadSmsPage(SmsOwner owner, const QString& code, int mode) {
    const BusyCursor busy;
    const std::optional<QList<SmsTemplateRow>> rows = loadSmsTemplates(owner, code);
    // No result leaves the page as it is. Otherwise the rows are applied in turn, a later one
    // overwriting an earlier one, and a row marked clear shows a default page in place of its own
    // values.
    if (!rows)
        return;
    for (const SmsTemplateRow& row : *rows) {
        // The card alarms belong to neither page: a row that has them sets both boxes in either
        // mode.
        if (row.cardAlarms) {
            chkStCardOk->setChecked(row.cardAlarms->at(0) == QLatin1String("Y"));
            chkStCardCancel->setChecked(row.cardAlarms->at(1) == QLatin1String("Y"));
        }
        if (mode == kCustomerMode)
            showCustomerPage(row.clear ? CustomerSmsPage{} : row.customer);
        else
            showSenderPage(row.clear ? SenderSmsPage{} : row.sender);
    }
}

void Tfrm_SET::showCustomerPage(const CustomerSmsPage& page) {
    // i indexes both page.rows and kCustomerRows, so the two must agree in order and the page must
    // not be the longer one.
    for (int i = 0; i < int(page.rows.size()); ++i) {
        smsSwitch(kCustomerRows.at(i))->setChecked(page.rows[size_t(i)].on);
        smsMemo(kCustomerRows.at(i))->setPlainText(page.rows[size_t(i)].text);
    }
    (page.sendAt16 ? radCusSms0616 : radCusSms0614)->setChecked(true);
}

void Tfrm_SET::showSenderPage(const SenderSmsPage& page) {
    for (int i = 0; i < int(page.rows.size()); ++i) {
        smsSwitch(kSenderRows.at(i))->setChecked(page.rows[size_t(i)].on);
        smsMemo(kSenderRows.at(i))->setPlainText(page.rows[size_t(i)].text);
    }
}

// Collects the rows in the order showCustomerPage lays them out and saves them for the store or
// the branch, by the kind of user. The code comes from the hidden list, which the picker
// connections keep in step with the visible name.
void Tfrm_SET::btnCusSMSSaveClick() {
    CustomerSmsPage page;
    for (int i = 0; i < int(page.rows.size()); ++i)
        page.rows[size_t(i)] = {smsSwitch(kCustomerRows.at(i))->isChecked(), smsMemo(kCustomerRows.at(i))->toPlainText()};
    page.sendAt16 = radCusSms0616->isChecked();
    const BusyCursor busy;
    if (g_UserInfo.storeUser())
        saveCustomerSms(SmsOwner::Store, cboSetCustSMSSTCode->currentText(), page);
    else
        saveCustomerSms(SmsOwner::Branch, cboSetCustSMSBRCode->currentText(), page);
}

void Tfrm_SET::btnSenderSMSSaveClick() {
    SenderSmsPage page;
    for (int i = 0; i < int(page.rows.size()); ++i)
        page.rows[size_t(i)] = {smsSwitch(kSenderRows.at(i))->isChecked(), smsMemo(kSenderRows.at(i))->toPlainText()};
    const BusyCursor busy;
    if (g_UserInfo.storeUser())
        saveSenderSms(SmsOwner::Store, cboSetSenderSMSSTCode->currentText(), page);
    else
        saveSenderSms(SmsOwner::Branch, cboSetSenderSMSBRCode->currentText(), page);
}
