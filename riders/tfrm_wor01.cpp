/*
 * Runs the dialog that registers a rider or changes one. Most choices are pairs of combos, a name
 * shown and a code or number sent, filled together so that one position fits both. Choosing a
 * branch moves its code along and asks the server for the four group lists, so fillFromRecord
 * picks the branch before it looks up group numbers. Whether a save registers or changes depends
 * only on edtWkCode being empty. An accepted save starts the photo upload, reports the rider's
 * code and closes; closing clears the texts, because the same dialog is shown again.
 */
#include "riders/tfrm_wor01.h"

#include "core/files/log.h"
#include "core/files/photo_uploader.h"
#include "core/link/desk_proc.h"
#include "core/link/request.h"
#include "core/session/clock.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/text/utilbox_text.h"
#include "core/ui/combo_fillers.h"
#include "core/ui/picture_choice.h"
#include "core/ui/widget_routines.h"
#include "core/ui/digit_keys.h"
#include "riders/rider_editor_rules.h"
#include "riders/rider_photo_view.h"
#include "riders/rider_record.h"
#include "riders/rider_selectors.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QScopeGuard>

QPointer<Tfrm_WOR01> frm_WOR01;

namespace {

constexpr int kDefaultLimitCash = 150000;
constexpr int kMemoLength = 200;

const QString kSaveNoPage = QStringLiteral("요금정보가 없거나 가져오는데 실패하였습니다.\r\n");
const QString kCheckNoPage = QStringLiteral("접속에 실패하였습니다.\r\n");
// Compared with the bank name shown when saving, so it must match that entry of the bank list
// letter for letter.
const QString kNoBank = QStringLiteral("선택없음");

bool hasRight(int menuCode) {
    // A code without a position above 0 counts as no right, and menuRight is not asked for it.
    const int position = menuPositionOf(menuCode);
    return position > 0 && menuRight(position);
}

// Checks and group lists: refusals show the server's code text in the error category.
ProcCall checkCall(const QString& proc, const QString& dump) {
    return ProcCall(proc).pageSize(500).timeout(20000).dump(dump).refusalPrefix(QString());
}

// A check's answer: a refused page has been shown by the request helper.
void tellCheck(const ProcResult& r, const QString& freeText) {
    if (!r.sent) {
        ShowMessageBox(kReceiveError, kBoxError);
        return;
    }
    // An answer without a page gets its own message here; a malformed one goes on to the ok test
    // and ends without a further message.
    if (r.pages == 0 && !r.malformed) {
        ShowMessageBox(kCheckNoPage, kBoxError);
        return;
    }
    if (!r.ok)
        return;
    // The free message hangs on a non-empty row, so an accepted answer without rows says nothing.
    for (const Row& row : r.rows)
        if (!row.isEmpty())
            ShowMessageBox(freeText, kBoxError);
}

} // namespace

Tfrm_WOR01::Tfrm_WOR01(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    // As a QPointer the global turns null by itself once the dialog is destroyed.
    frm_WOR01 = this;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setMinimumWidth(605);

    // The position has to equal the grade, since fillFromRecord uses the stored grade directly as
    // the index.
    for (int grade = 0; grade <= 10; ++grade)
        cboGrade->addItem(QString::number(grade));
    // The order is part of the stored data: saving sends the position as cardTerminal, PAYNSHOP as
    // 2, and fillFromRecord selects by the same number.
    cboCardTm->addItems({QStringLiteral("없음"), QStringLiteral("SWIPE"), QStringLiteral("PAYNSHOP"),
                         QStringLiteral("MOA")});
    // Each hour sits at its own index, hour 5 as "05시" at index 5.
    for (int hour = 0; hour < 24; ++hour) {
        const QString item = QStringLiteral("%1시").arg(hour, 2, 10, QLatin1Char('0'));
        cboWorkFrom->addItem(item);
        cboWorkTo->addItem(item);
    }
    // Index 23 is "23시", so an untouched form covers the hours from 00 to 23.
    cboWorkTo->setCurrentIndex(23);
    // Saving sends the position plus one, so these three go out as 1, 2 and 3; inserting an item
    // in between would shift the codes.
    cboWorkStatus->addItems({QStringLiteral("정상"), QStringLiteral("정지"), QStringLiteral("퇴직")});
    edtLockMin->setValue(10);
    edtMultiBaecha->setValue(1);
    EditLimitCash->setValue(kDefaultLimitCash);
    dtpRegDate->setDate(Clock::now().date());
    dtpOutDate->setDate(Clock::now().date());
    dtpOutDate->setEnabled(false);
    // The filter keeps the Enter keys out while typing; the textChanged connection deals with what
    // gets in by pasting or by setting the text.
    cxmmMemo->installEventFilter(this);
    connect(cxmmMemo, &QPlainTextEdit::textChanged, this, &Tfrm_WOR01::keepMemoShape);
    for (QLineEdit* box : {edtTel, edtHP, edtPersonFront, edtPersonReal, edtOutBankAccount})
        GuardDigits(box);

    // fillFromRecord sets only the code or number side of the bank and group pairs and relies on
    // this pairing to move the names shown.
    PairComboLists(cboHdName, cboHdCode);
    PairComboLists(cboOutBankNM, cboOutBankCD);
    for (auto [names, numbers] : {std::pair{cboGroup1, cboGroupNo1}, std::pair{cboGroup2, cboGroupNo2},
                                  std::pair{cboGroup3, cboGroupNo3}, std::pair{cboGroup4, cboGroupNo4}})
        PairComboLists(names, numbers);
    // The branch name and code are not paired above; this slot copies the position itself because
    // the group lists must be loaded after it.
    connect(cboBrName, &QComboBox::currentIndexChanged, this, &Tfrm_WOR01::cboBrNamePropertiesChange);
    connect(btnInsMod, &QPushButton::clicked, this, &Tfrm_WOR01::btnInsModClick);
    connect(btnIdCheck, &QPushButton::clicked, this, &Tfrm_WOR01::btnIdCheckClick);
    connect(edtHPCheck, &QPushButton::clicked, this, &Tfrm_WOR01::edtHPCheckClick);
    connect(cxbWkImage, &QPushButton::clicked, this, &Tfrm_WOR01::cxbWkImageClick);
    connect(btnNew, &QPushButton::clicked, this, &Tfrm_WOR01::btnNewClick);
    connect(btnCancel, &QPushButton::clicked, this, &Tfrm_WOR01::btnCancelClick);
    connect(CheckBox1, &QCheckBox::clicked, this, &Tfrm_WOR01::CheckBox1Click);
    FormCreate();
}

void Tfrm_WOR01::FormCreate() {
    // The upload link reads the photo server's address from the start-up settings when it sends.
    proc_HdBrCombosReload();
    FillCodeCombos(cboOutBankNM, cboOutBankCD);
    proc_WkInfoInit();
}

void Tfrm_WOR01::reloadAfterResync() { proc_HdBrCombosReload(); }

void Tfrm_WOR01::proc_HdBrCombosReload() {
    // Clearing and filling the combo changes its index, and each change would send four group
    // requests. The block lasts to the end of the method, so it also covers the final reset to -1.
    const QSignalBlocker blockName(cboBrName);
    for (QComboBox* box : {cboHdName, cboHdCode, cboBrName, cboBrCode})
        box->clear();
    QString lastHdName;
    bool first = true;
    for (const RiderBranchRow& row : riderBranchRows()) {
        cboBrCode->addItem(row.brCode);
        cboBrName->addItem(row.brName);
        // A distributor is added when its name differs from the row before, so the rows of one
        // distributor must stand together: names A, A, B give two distributors and three branches.
        // The first flag lets the first row in even if its name is empty.
        if (first || row.hdName != lastHdName) {
            cboHdCode->addItem(row.hdCode);
            cboHdName->addItem(row.hdName);
        }
        lastHdName = row.hdName;
        first = false;
    }
    cboHdCode->setCurrentIndex(cboHdCode->count() > 0 ? 0 : -1);
    cboBrCode->setCurrentIndex(cboBrCode->count() > 0 ? 0 : -1);
    // No branch name is chosen until the dialog is shown or a rider is put in.
    cboBrName->setCurrentIndex(-1);
}

void Tfrm_WOR01::proc_WkInfoInit() { cxmmMemo->clear(); }

// Emptying edtWkCode along with the other texts has a consequence: the next save registers a new
// rider instead of changing the last one.
void Tfrm_WOR01::clearTexts() {
    // The plain text boxes only: the boxes inside the number and date fields stay.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (!box->parent()->inherits("QAbstractSpinBox") && !box->parent()->inherits("QComboBox"))
            box->clear();
    cxmmMemo->clear();
    LoadPictureOrDefault(QString(), imgWk);
}

// Leaves the combos alone; closeEvent puts the distributor and branch back itself.
void Tfrm_WOR01::proc_WkInfoClear() {
    clearTexts();
    dtpRegDate->setDate(Clock::now().date());
    dtpOutDate->setDate(Clock::now().date());
}

// The index may come from a search in cboBrCode, because both branch lists are filled row by row
// from the same table.
void Tfrm_WOR01::selectBranch(int index) {
    // The same index again does not signal, yet the group lists must follow the branch.
    if (cboBrName->currentIndex() != index)
        cboBrName->setCurrentIndex(index);
    else
        cboBrNamePropertiesChange();
}

void Tfrm_WOR01::cboBrNamePropertiesChange() {
    // The code has to move first, since proc_WkGroupComboLoad reads the branch from cboBrCode.
    cboBrCode->setCurrentIndex(cboBrName->currentIndex());
    for (int kind = 1; kind <= 4; ++kind)
        proc_WkGroupComboLoad(kind);
}

// The kinds follow the order in which saving sends them: 1 penalty, 2 delivery, 3 service, 4
// deduction. Both lists are emptied before the request, so after a failure no groups of the
// previous branch are left to choose.
void Tfrm_WOR01::proc_WkGroupComboLoad(int kind) {
    QComboBox* const names[] = {cboGroup1, cboGroup2, cboGroup3, cboGroup4};
    QComboBox* const numbers[] = {cboGroupNo1, cboGroupNo2, cboGroupNo3, cboGroupNo4};
    // Must come before the arrays are indexed with kind - 1.
    if (kind < 1 || kind > 4)
        return;
    QComboBox* name = names[kind - 1];
    QComboBox* number = numbers[kind - 1];
    // With both sides silent the pairing does not run while the lists have different lengths; the
    // two positions are set by hand at the end.
    const QSignalBlocker blockName(name);
    const QSignalBlocker blockNumber(number);
    name->clear();
    number->clear();
    try {
        const ProcResult r =
            RunDeskProc(checkCall(QStringLiteral("SP_CSC_0409_GET_WK_GROUP_LIST"), QStringLiteral("wk_hp_check"))
                        .set(u"brCode", cboBrCode->currentText().trimmed())
                        .set(u"groupKind", QString::number(kind)));
        // Unlike tellCheck, a request that was not sent ends here without a message, and the lists
        // stay empty.
        if (!r.sent)
            return;
        if (r.pages == 0 && !r.malformed) {
            ShowMessageBox(kCheckNoPage, kBoxError);
            return;
        }
        for (const WireRow row : r.named()) {
            if (row.size() == 0)
                continue;
            name->addItem(row["groupName"]);
            number->addItem(row["groupNo"]);
        }
        name->setCurrentIndex(name->count() > 0 ? 0 : -1);
        number->setCurrentIndex(name->currentIndex());
    } catch (const std::exception& e) {
        // An exception is only logged and the dialog stays usable, with whatever rows had been
        // added by then.
        WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
    }
}

void Tfrm_WOR01::btnInsModClick() { proc_WkInfoSave(edtWkCode->text().trimmed().isEmpty() ? 1 : 2); }

// Checks the right, the required input and the leave date before anything is sent. Each failure
// returns false with the dialog still open and its entries kept; true comes only after the dialog
// has been told to close.
bool Tfrm_WOR01::proc_WkInfoSave(int mode) {
    const bool change = mode == 2;
    // Changing and registering are separate rights, so a user may hold one without the other.
    if (!hasRight(change ? 40103 : 40102)) {
        ShowMessageBox(change ? QStringLiteral("수정 권한이 없습니다.") : QStringLiteral("등록 권한이 없습니다."),
                       kBoxInfo);
        return false;
    }
    // The second trim catches blanks that stood behind a removed dash: "- 123" becomes " 123" and
    // then "123".
    const auto noDashes = [](const QLineEdit* box) { return box->text().trimmed().remove(QLatin1Char('-')).trimmed(); };
    const RiderSaveInput input{edtHP->text(), cboHdCode->currentText(), cboBrCode->currentText(),
                               edtWkName->text(), edtTel->text()};
    if (const auto refusal = riderSaveRefusal(input)) {
        ShowMessageBox(*refusal, kBoxError);
        return false;
    }
    // Stays empty, and is sent empty, unless the leave box is checked; the date field always holds
    // some date, so it cannot tell by itself whether the rider has left.
    QString leaveDate;
    if (CheckBox1->isChecked()) {
        const auto valid = riderValidDate8(dtpOutDate->date().toString(QStringLiteral("yyyyMMdd")));
        if (!valid) {
            ShowMessageBox(QStringLiteral("퇴사일이 잘못되었습니다."), kBoxInfo);
            return false;
        }
        leaveDate = *valid;
    }
    const QString code = edtWkCode->text().trimmed();
    ProcCall call = ProcCall(change ? QStringLiteral("SP_CSC_0405_V_20140324") : QStringLiteral("SP_CSC_0404_V_20140324"))
                        .pageSize(500)
                        .timeout(20000)
                        .dump(QStringLiteral("WkInfo_saveNupdate"))
                        .refusalPrefix(QString())
                        .refusalCategory(kBoxInfo);
    // Only a change names the rider and sends a status; 정지 at index 1 goes out as "2".
    if (change)
        call.set(u"riderCode", code).set(u"status", QString::number(cboWorkStatus->currentIndex() + 1));
    // Distributor, branch and group values are taken from the code side of their pairs, while the
    // card terminal goes as its position. The resident number is joined from its two boxes and
    // handed over through setSecret instead of set.
    call.set(u"handset", noDashes(edtHP))
        .set(u"hdCode", cboHdCode->currentText())
        .set(u"brCode", cboBrCode->currentText())
        .set(u"riderName", edtWkName->text().trimmed())
        .set(u"mobile", noDashes(edtTel))
        .set(u"userId", g_UserInfo.UserId)
        .set(u"joinDate", dtpRegDate->date().toString(QStringLiteral("yyyyMMdd")))
        .set(u"staffNo", edtBrNum->text().trimmed())
        .set(u"memo", cxmmMemo->toPlainText())
        .set(u"grade", cboGrade->currentText())
        .set(u"lockMinutes", QString::number(edtLockMin->value()))
        .set(u"simultaneousDispatches", QString::number(edtMultiBaecha->value()))
        .set(u"penaltyGroupNo", cboGroupNo1->currentText())
        .set(u"deliveryGroupNo", cboGroupNo2->currentText())
        .set(u"serviceGroupNo", cboGroupNo3->currentText())
        .set(u"deductionGroupNo", cboGroupNo4->currentText())
        .set(u"cardTerminal", QString::number(cboCardTm->currentIndex()))
        .set(u"carNo", edtCarNum->text().trimmed())
        .setSecret(u"residentNo", edtPersonFront->text().trimmed() + edtPersonReal->text().trimmed())
        .set(u"licenceNo", edtLicense->text().trimmed())
        .set(u"insuranceNo", edtInsure->text().trimmed())
        .set(u"address", edtAddr->text().trimmed())
        .set(u"workHours", riderWorkHours(cboWorkFrom->currentText(), cboWorkTo->currentText()))
        .set(u"leaveDate", leaveDate);
    // The block is built from limit, bank code, account, holder and deposit; the last argument
    // tells whether the bank shown is the entry for no choice.
    call.setCommaItems(u"moneyBlock", riderMoneyItems(QString::number(EditLimitCash->value()), cboOutBankCD->currentText(),
                                       edtOutBankAccount->text(), edtOutBankOwner->text(),
                                       QString::number(EditDepositCash->value()),
                                       cboOutBankNM->currentText() == kNoBank));
    setCursor(Qt::WaitCursor);
    // Puts the cursor back on every way out below, the early returns and the exception included.
    const auto restore = qScopeGuard([this] { unsetCursor(); });
    QString savedCode = code;
    try {
        const ProcResult r = RunDeskProc(call);
        if (!r.sent)
            return false;
        if (r.pages == 0 && !r.malformed) {
            ShowMessageBox(kSaveNoPage, kBoxError);
            return false;
        }
        if (!r.ok)
            return false;
        // A new rider gets the code from the answer, the last non-empty row winning; a change
        // keeps the code read from edtWkCode. The photo and the report below both need it.
        if (!change)
            for (const WireRow row : r.named())
                if (row.size() > 0) {
                    savedCode = row["riderCode"];
                    edtWkCode->setText(savedCode);
                }
        // Follows the accepted save because the upload is given the rider's code, which a new
        // rider does not have earlier.
        StartPhotoUpload(QStringLiteral("\\WORKER\\"), savedCode, uploadFile(), QStringLiteral("0"));
    } catch (const std::exception& e) {
        WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
        return false;
    }
    ShowMessageBox(change ? QStringLiteral("정상적으로 수정되었습니다.") : QStringLiteral("정상적으로 저장되었습니다."),
                   kBoxError);
    // The report carries its own copy of the code, since close() leads to closeEvent, which
    // empties edtWkCode.
    reportSaved({savedCode, change});
    close();
    return true;
}

QString Tfrm_WOR01::uploadFile() const {
    const QString chosen = edtOrigWorkPath->text();
    // Only the last suffix counts, in either case, so "face.BMP" is converted; any other path, the
    // empty one included, is returned unchanged.
    if (chosen.isEmpty() || QFileInfo(chosen).suffix().compare(QLatin1String("bmp"), Qt::CaseInsensitive) != 0)
        return chosen;
    // The server stores and the windows read every rider picture as a JPEG.
    QImage image(chosen);
    const QString folder = g_ImagePath + QStringLiteral("WORKER/");
    // Saving an image does not create folders, so the folder has to exist first.
    QDir().mkpath(folder);
    // The name is fixed, so each conversion replaces the one before and the folder does not fill
    // up.
    const QString converted = folder + QStringLiteral("upload.jpg");
    // If the picture cannot be read or the JPEG cannot be written, the chosen file itself is
    // handed to the upload.
    if (image.isNull() || !image.save(converted, "JPG"))
        return chosen;
    return converted;
}

void Tfrm_WOR01::btnIdCheckClick() {
    const QString number = edtBrNum->text().trimmed();
    if (number.isEmpty()) {
        ShowMessageBox(QStringLiteral("자체사번 입력 후 중복체크 하시기 바랍니다."), kBoxError);
        return;
    }
    // The staff number is checked together with the chosen branch.
    try {
        tellCheck(RunProc(checkCall(QStringLiteral("SP_CSC_0408_GET_WK_NUM_CHECK"), QStringLiteral("wk_brNum_check"))
                              .set(u"staffNo", number)
                              .set(u"brCode", cboBrCode->currentText())),
                  QStringLiteral("사용 가능한 사번 입니다."));
    } catch (const std::exception& e) {
        WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
    }
}

void Tfrm_WOR01::edtHPCheckClick() {
    const QString number = edtHP->text().trimmed();
    if (number.isEmpty()) {
        ShowMessageBox(QStringLiteral("단말기번호 입력 후 중복체크 하시기 바랍니다.\r\n"), kBoxError);
        return;
    }
    // Unlike the staff number, the handset number is checked without a branch.
    try {
        tellCheck(RunProc(checkCall(QStringLiteral("SP_CSC_0409_GET_WK_HP_CHECK"), QStringLiteral("hp_check"))
                              .set(u"handset", number)),
                  QStringLiteral("사용 가능한 단말기번호 입니다."));
    } catch (const std::exception& e) {
        WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
    }
}

QString Tfrm_WOR01::pictureFilter() { return PictureFileFilter(); }

// Only remembers the path; the picture is sent when the rider is saved. An empty answer from the
// chooser keeps the path chosen before.
void Tfrm_WOR01::cxbWkImageClick() {
    const QString file = ChoosePictureFile(this, imgWk);
    if (!file.isEmpty())
        edtOrigWorkPath->setText(file);
}

// Turns the form from changing to registering: clearTexts empties edtWkCode, and the distributor
// and branch that fillFromRecord locked can be chosen again.
void Tfrm_WOR01::btnNewClick() {
    clearTexts();
    edtMultiBaecha->setValue(1);
    edtLockMin->setValue(10);
    cboHdName->setEnabled(true);
    cboBrName->setEnabled(true);
}

void Tfrm_WOR01::keepMemoShape() {
    // Pasted text may bring line breaks or more than the memo holds.
    const QString text = cxmmMemo->toPlainText();
    QString shaped = text;
    // Each line break becomes one blank before the cut, so the length is measured on the final
    // text: 250 pasted characters keep the first 200.
    shaped.replace(QLatin1Char('\n'), QLatin1Char(' ')).truncate(kMemoLength);
    // Writing the text back on every keystroke would move the cursor, so text already in shape is
    // left alone.
    if (shaped == text)
        return;
    // setPlainText signals textChanged, which would call this method again from inside itself.
    const QSignalBlocker block(cxmmMemo);
    cxmmMemo->setPlainText(shaped);
    // setPlainText puts the cursor at the start; without this, typing would go on in front of the
    // text.
    cxmmMemo->moveCursor(QTextCursor::End);
}

void Tfrm_WOR01::btnCancelClick() { close(); }

void Tfrm_WOR01::CheckBox1Click() { dtpOutDate->setEnabled(CheckBox1->isChecked()); }

// The order matters: the reload clears the branch lists, the branch chosen next loads its group
// lists, and only then can the group numbers be found in them.
void Tfrm_WOR01::fillFromRecord(const WireRow& record) {
    const auto col = [&](QAnyStringView c) { return record[c]; };
    proc_HdBrCombosReload();
    const int branch = cboBrCode->findText(col(u"brCode"));
    if (branch >= 0)
        selectBranch(branch);
    const std::pair<QLineEdit*, QAnyStringView> texts[] = {
        {edtBrNum, u"staffNo"},   {edtWkName, u"riderName"},  {edtWkCode, u"riderCode"},
        {edtTel, u"mobile"},      {edtHP, u"handset"},        {edtCarNum, u"carNo"},
        {edtInsure, u"insuranceNo"}, {edtLicense, u"licenceNo"}, {edtAddr, u"address"},
        {edtOutBankAccount, u"outAccount"}, {edtOutBankOwner, u"outHolder"}};
    for (const auto& [box, c] : texts)
        box->setText(col(c));
    // The list carries the second part masked; a change sends the mask, which keeps the stored number.
    edtPersonFront->setText(col(u"residentNo").left(6));
    // The resident number is split by position, the first six characters into the front box and up
    // to seven more here; a shorter text leaves this box short or empty.
    edtPersonReal->setText(col(u"residentNo").mid(6, 7));
    // This signals textChanged, so keepMemoShape also flattens and cuts a stored memo.
    cxmmMemo->setPlainText(col(u"memo"));
    // toInt gives 0 for an empty or unreadable text, here and in the number and index fields
    // below.
    edtLockMin->setValue(col(u"lockMinutes").toInt());
    edtMultiBaecha->setValue(col(u"simultaneousDispatches").toInt());
    // A code that riderStatusItem does not know leaves the status as it is.
    if (const auto status = riderStatusItem(col(u"statusCode")))
        cboWorkStatus->setCurrentIndex(*status);
    cboGrade->setCurrentIndex(col(u"grade").toInt());
    cboCardTm->setCurrentIndex(col(u"cardTerminal").toInt());
    dtpRegDate->setDate(QDate::fromString(Date8to10(col(u"joinDate")), QStringLiteral("yyyy-MM-dd")));
    // A non-empty leave date is the only sign that the rider has left. The date field is enabled
    // here because CheckBox1Click listens to clicked, which setChecked does not emit.
    const bool left = !col(u"leaveDate").isEmpty();
    dtpOutDate->setEnabled(left);
    dtpOutDate->setDate(left ? QDate::fromString(Date8to10(col(u"leaveDate")), QStringLiteral("yyyy-MM-dd"))
                             : Clock::now().date());
    CheckBox1->setChecked(left);
    const std::pair<QComboBox*, QAnyStringView> numbers[] = {{cboGroupNo1, u"penaltyGroupNo"},
                                                             {cboGroupNo2, u"deliveryGroupNo"},
                                                             {cboGroupNo3, u"serviceGroupNo"},
                                                             {cboGroupNo4, u"deductionGroupNo"}};
    // A number missing from the branch's list leaves the first entry, which the group load has
    // selected.
    for (const auto& [box, c] : numbers) {
        const int at = box->findText(col(c));
        if (at >= 0)
            box->setCurrentIndex(at);
    }
    cboWorkFrom->setCurrentIndex(riderWorkFromIndex(col(u"workHours")));
    cboWorkTo->setCurrentIndex(riderWorkToIndex(col(u"workHours")));
    // An existing rider's distributor and branch cannot be changed here; btnNewClick unlocks both.
    cboHdName->setEnabled(false);
    cboBrName->setEnabled(false);
    EditAssessAverage->setText(riderRatingText(col(u"ratingAverage")));
    EditLimitCash->setValue(int(riderNumber(col(u"cashLimit"))));
    // Back to the first entry before searching, so that a rider with an unknown bank code does not
    // show the bank of the rider before.
    cboOutBankNM->setCurrentIndex(0);
    cboOutBankCD->setCurrentIndex(0);
    const int bank = cboOutBankCD->findText(col(u"outBankCode"));
    if (bank >= 0)
        cboOutBankCD->setCurrentIndex(bank);
    EditDepositCash->setValue(int(riderNumber(col(u"deposit"))));
    ShowRiderPhoto(col(u"riderCode"), imgWk);
}

void Tfrm_WOR01::showEvent(QShowEvent* event) {
    // Centres the dialog on the main window: with that centre at (960, 540) and a dialog of 605 by
    // 401, whose own centre is (302, 200), the corner goes to (658, 340). Without a parent the
    // position is left alone.
    if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr)
        move(main->geometry().center() - rect().center());
    // Only when no branch is chosen yet, so the branch of a rider put in before showing is kept.
    // selectBranch also brings the first group lists.
    if (cboBrName->currentIndex() < 0 && cboBrName->count() > 0)
        selectBranch(0);
    QDialog::showEvent(event);
}

void Tfrm_WOR01::closeEvent(QCloseEvent* event) {
    proc_WkInfoClear();
    cboHdCode->setCurrentIndex(cboHdCode->count() > 0 ? 0 : -1);
    // Returns to the first branch for the next opening. If another one was chosen, the name change
    // also reloads the four group lists; if the first was chosen already, nothing is requested.
    if (cboBrName->count() > 0) {
        cboBrCode->setCurrentIndex(0);
        cboBrName->setCurrentIndex(0);
    }
    QDialog::closeEvent(event);
}

bool Tfrm_WOR01::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cxmmMemo && event->type() == QEvent::KeyPress) {
        // The memo is one paragraph of at most 200 characters.
        const auto* key = static_cast<QKeyEvent*>(event);
        // True swallows the key before the memo sees it; other keys give false and are typed as
        // usual.
        return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    }
    return QDialog::eventFilter(watched, event);
}
