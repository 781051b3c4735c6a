/*
 * Drives the file tab of the SMS window: a workbook is read in the background, its rows are
 * cleaned by the rules in the sms namespace, and the result is handed to the send tab. rows_ holds
 * the current rows throughout; the grid only shows a padded copy of them. resetGrid empties
 * everything, fileRead fills it and enables the rules, btn_dedupeClick applies them and enables
 * sending, and btnSendFileClick passes the recipients on. step_ records how far this has come, and
 * a timer animates the mark of the current step.
 */
#include "customers/bulk_sms_wizard.h"

#include "core/session/main_lists.h"
#include "core/session/message_box.h"
#include "core/ui/dialog_seams.h"
#include "core/ui/list_grid.h"
#include "customers/spreadsheet_reader.h"
#include "customers/tfrm_sms.h"

#include <QLocale>
#include <QTableView>

namespace {

constexpr int kSheetColumns = 3;
const QString kNoName = QStringLiteral("사용안함");
// The last phase is blank, so the arrow grows and then vanishes; at 400 ms a tick one round takes
// 1.6 seconds.
const QStringList kPhases = {QStringLiteral(">  "), QStringLiteral(">> "), QStringLiteral(">>>"), QString()};

ListGridSpec workSpec() {
    ListGridSpec spec;
    for (int c = 1; c <= kSheetColumns; ++c)
        spec.columns.append(ListColumn::text(QStringLiteral("%1열").arg(c), 140));
    return spec;
}

ListGridSpec cashSpec() {
    ListGridSpec spec;
    spec.columns = {ListColumn::text(QStringLiteral("지사"), 120), ListColumn::money(QStringLiteral("SMS캐쉬"), 90),
                    ListColumn::money(QStringLiteral("전송가능한건수"), 100)};
    spec.rawColumns = 1; // the branch code
    return spec;
}

const QString kNewerWorkbook = QStringLiteral(
    "xlsx 파일은 읽을 수 없습니다. 엑셀에서 \"Excel 97 - 2003 통합 문서(*.xls)\"로 저장한 뒤 다시 불러와 주세요.");

bool isNewerWorkbookName(const QString& path) {
    return path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".xlsm"), Qt::CaseInsensitive);
}

QString grouped(qsizetype n) {
    return QLocale(QLocale::English).toString(qlonglong(n));
}

// Replaces the widget's whole style sheet, so a style set on it elsewhere does not survive either
// call.
void setGrey(QWidget* w, bool grey) {
    w->setStyleSheet(grey ? QStringLiteral("background-color: #d4d0c8;") : QString());
}

} // namespace

// The window owns the wizard as its QObject parent, and its widgets must exist by now. Both grids
// are made before resetGrid, which uses work_, and resetGrid draws the step marks once before the
// timer starts.
BulkSmsWizard::BulkSmsWizard(TfrmSMS& window) : QObject(&window), w_(window) {
    work_ = new ListGrid(w_.grd_file, workSpec());
    cash_ = new ListGrid(w_.grd_cashBranch, cashSpec());
    connect(w_.btn_fileSearch, &QPushButton::clicked, this, &BulkSmsWizard::btn_fileSearchClick);
    connect(w_.btn_fileCancel, &QPushButton::clicked, this, &BulkSmsWizard::cancelRead);
    w_.btn_fileCancel->hide();
    connect(w_.btn_dedupe, &QPushButton::clicked, this, &BulkSmsWizard::btn_dedupeClick);
    connect(w_.btnSendFile, &QPushButton::clicked, this, &BulkSmsWizard::btnSendFileClick);
    // A typed sender and a sender column exclude each other, so exactly one of the two inputs is
    // enabled after a toggle.
    connect(w_.chk_fileDirect, &QCheckBox::toggled, this, [this](bool on) {
        w_.ed_fileSender->setEnabled(on);
        setGrey(w_.ed_fileSender, !on);
        w_.cb_sender->setEnabled(!on);
        setGrey(w_.cb_sender, on);
    });
    connect(w_.cb_name, &QComboBox::currentIndexChanged, this,
            [this](int index) { setGrey(w_.cb_name, index == 0 && w_.cb_name->currentText() == kNoName); });
    connect(w_.cxPageControl1, &QTabWidget::currentChanged, this, [this] {
        if (w_.cxPageControl1->currentWidget() == w_.tabFile)
            fillCashBranches();
    });
    // toggled fires only on a change, so the look for an unchecked box is set here by hand.
    w_.ed_fileSender->setEnabled(false);
    setGrey(w_.ed_fileSender, true);
    resetGrid();
    connect(&stepTimer_, &QTimer::timeout, this, &BulkSmsWizard::tick);
    stepTimer_.start(400);
}

// Filled by no procedure with cash: each branch of the main lists once, so every branch
// offered has a name for "<$지사명$>".
void BulkSmsWizard::fillCashBranches() {
    if (cashFilled_)
        return;
    // Set even when the main lists are empty: the list is built at the first visit to the tab and
    // not again.
    cashFilled_ = true;
    QList<QStringList> records;
    QStringList seen;
    for (int i = 0; i < g_MainBranchCodes.size(); ++i) {
        const QString& code = g_MainBranchCodes.at(i);
        if (seen.contains(code))
            continue;
        seen.append(code);
        // The code travels in the raw column behind the shown ones, from where btnSendFileClick
        // reads it. A code without a matching name gets an empty one.
        records.append(cash_->model()->makeRecord({g_MainBranchNames.value(i), QString(), QString()}, {code}));
    }
    cash_->model()->setRecords(records);
    // btnSendFileClick needs a current record, so the first branch is selected from the start.
    if (!records.isEmpty())
        cash_->selectRecord(0);
}

// Whatever told of the file before goes with its rows: a file not read leaves the wizard at
// its first step.
void BulkSmsWizard::resetGrid() {
    // The rows and their number flags are cleared together, as the flags are matched to the rows
    // by position.
    rows_.clear();
    numberCells_.clear();
    columns_ = 0;
    w_.ed_file->clear();
    w_.pb_file->setValue(0);
    w_.lbl_fileCount->clear();
    w_.lbl_expect->clear();
    setStep(0);
    work_->model()->clear();
    w_.grd_file->hide();
    for (int c = 0; c < kSheetColumns; ++c)
        w_.grd_file->setColumnHidden(work_->model()->column(c), true);
    w_.btn_dedupe->setEnabled(false);
    w_.btnSendFile->setEnabled(false);
}

void BulkSmsWizard::btn_fileSearchClick() {
    // The reset comes before the file dialog, so closing the dialog without a choice also leaves
    // the wizard empty at its first step.
    resetGrid();
    const QString path = ChooseOpenFile(QString(), QString(), QStringLiteral("엑셀파일 (*.xls)"), &w_);
    if (path.isEmpty())
        return;
    readFile(path);
}

void BulkSmsWizard::readFile(const QString& path) {
    cancelRead();
    resetGrid();
    // Set after resetGrid, which clears this field.
    w_.ed_file->setText(path);
    // The reader knows the Excel 97-2003 workbook only; the newer kind is told as such.
    if (isNewerWorkbookName(path)) {
        ShowMessageBox(kNewerWorkbook, kBoxInfo);
        return;
    }
    w_.setStatus(QStringLiteral("엑셀 파일을 불러옵니다."));
    // The reader takes its time with a large workbook: the window goes on meanwhile, the gauge
    // runs until the rows come, and the reading can be cancelled.
    read_ = new SpreadsheetRead(path, kSheetColumns, this);
    connect(read_, &SpreadsheetRead::progress, this, [this](int row, int rows) {
        w_.pb_file->setRange(0, rows);
        w_.pb_file->setValue(row);
    });
    connect(read_, &SpreadsheetRead::finished, this, &BulkSmsWizard::fileRead);
    // The signals are connected and the gauge prepared before start, so that no progress or result
    // is missed.
    showReading(true);
    read_->start();
}

// Does nothing when no read is running. The rows are not touched here; fileRead handles the
// Cancelled outcome.
void BulkSmsWizard::cancelRead() {
    if (read_)
        read_->cancel();
}

void BulkSmsWizard::showReading(bool reading) {
    // A range of 0 to 0 makes QProgressBar show a busy indicator until the first progress signal
    // brings the real number of rows.
    w_.pb_file->setRange(0, reading ? 0 : 100);
    w_.pb_file->setValue(0);
    w_.btn_fileSearch->setEnabled(!reading);
    w_.btn_fileCancel->setVisible(reading);
}

void BulkSmsWizard::fileRead(const SpreadsheetTable& table) {
    // The reader is the sender of the signal being handled, so it is deleted later, from the event
    // loop. Clearing read_ turns a further cancelRead into a no-op.
    read_->deleteLater();
    read_ = nullptr;
    // Taken before showReading sets the range back to 0 to 100. With 250 rows reported, the gauge
    // is restored below to 250 of 250 and stays full.
    const int gauge = w_.pb_file->maximum();
    showReading(false);
    w_.setStatus(QString());
    // Each failure returns with rows_ still empty from readFile's reset and with the rules and
    // sending disabled; a cancelled read gives no message.
    if (table.failure == SpreadsheetFailure::Cancelled)
        return;
    if (table.failure == SpreadsheetFailure::Missing) {
        ShowMessageBox(QStringLiteral("파일을 찾을 수 없습니다."), kBoxInfo);
        return;
    }
    if (table.failure == SpreadsheetFailure::NotWorkbook) {
        ShowMessageBox(QStringLiteral("엑셀파일을 불러오는데 실패했습니다. 엑셀파일을 확인하시고 다시 시도해 주세요."),
                       kBoxInfo);
        return;
    }
    w_.pb_file->setRange(0, gauge);
    w_.pb_file->setValue(gauge);
    rows_ = table.rows;
    numberCells_ = table.numberCells;
    columns_ = std::min(table.columns, kSheetColumns);
    showRows();
    fillCombos(columns_);
    // Checked before the focus is set, because the toggle enables the sender field and a disabled
    // widget takes no focus.
    w_.chk_fileDirect->setChecked(true);
    w_.ed_fileSender->clear();
    w_.ed_fileSender->setFocus();
    w_.chk_landLine->setChecked(true);
    w_.btn_dedupe->setEnabled(true);
    // Steps count from 0, so 2 marks the first two as done and animates the third, where the
    // columns are chosen and the rules started.
    setStep(2);
    showCount();
}

void BulkSmsWizard::showRows() {
    QList<QStringList> records;
    for (const QStringList& row : rows_) {
        QStringList cells = row;
        // Short rows are filled up in the copy only; rows_ keeps the lengths that were read.
        while (cells.size() < kSheetColumns)
            cells.append(QString());
        records.append(work_->model()->makeRecord(cells));
    }
    work_->model()->setRecords(records);
    for (int c = 0; c < kSheetColumns; ++c)
        w_.grd_file->setColumnHidden(work_->model()->column(c), c >= columns_);
}

// The sender and name lists start with an extra item, so their index is one above the sheet
// column, while the receiver's index is the column itself. senderColumn and nameColumn rely on
// this.
void BulkSmsWizard::fillCombos(int columns) {
    QStringList captions;
    for (int c = 1; c <= columns; ++c)
        captions.append(QStringLiteral("%1열").arg(c));
    w_.cb_sender->clear();
    w_.cb_sender->addItem(QString());
    w_.cb_sender->addItems(captions);
    w_.cb_sender->setCurrentIndex(0);
    w_.cb_receiver->clear();
    w_.cb_receiver->addItems(captions);
    // The second column is the default receiver. A sheet with fewer columns gets no choice, and
    // btn_dedupeClick refuses to run until one is made.
    w_.cb_receiver->setCurrentIndex(columns >= 2 ? 1 : -1);
    w_.cb_name->clear();
    w_.cb_name->addItem(kNoName);
    w_.cb_name->addItems(captions);
    w_.cb_name->setCurrentIndex(0);
}

void BulkSmsWizard::showCount() {
    w_.lbl_fileCount->setText(QStringLiteral("총 ") + grouped(rows_.size()) + QStringLiteral(" 건"));
}

// -1 tells the sms functions to use the typed sender. Otherwise the leading blank item is taken
// off: "2열" stands at index 2 and gives column 1.
int BulkSmsWizard::senderColumn() const {
    return w_.chk_fileDirect->isChecked() ? -1 : w_.cb_sender->currentIndex() - 1;
}

// The leading "사용안함" item gives -1, for which transferRows leaves the name empty.
int BulkSmsWizard::nameColumn() const {
    return w_.cb_name->currentIndex() - 1;
}

// Replaces rows_ with the reduced rows, so another press works on what the last one left, and its
// counts cover that press alone. Removed rows come back only by reading the file again.
void BulkSmsWizard::btn_dedupeClick() {
    if (w_.cb_sender->currentIndex() < 0 || w_.cb_receiver->currentIndex() < 0 || w_.cb_name->currentIndex() < 0) {
        ShowMessageBox(QStringLiteral("발신, 수신번호, 고객명은 항상 선택을 해야 합니다."), kBoxInfo);
        return;
    }
    if (w_.chk_fileDirect->isChecked() && w_.ed_fileSender->text().isEmpty()) {
        ShowMessageBox(QStringLiteral("발산(대표번호)는 직접입력 체크시 반드시 넣어야 합니다."), kBoxInfo);
        return;
    }
    const int receiver = w_.cb_receiver->currentIndex();
    // Must come before the land-line rule: a mobile number held as the number 1012345678 begins
    // with "10", not "01", and would be removed as a land line.
    rows_ = sms::withTelephoneZeros(rows_, numberCells_, {receiver, senderColumn()});
    // The flags fit the rows only as they were read; once rows are removed or sorted, they would
    // point at other rows.
    numberCells_.clear();
    if (w_.chk_landLine->isChecked())
        w_.setStatus(QStringLiteral("일반 전화번호를 지웁니다."));
    const qsizetype read = rows_.size();
    rows_ = sms::removeLandLines(rows_, receiver, w_.chk_landLine->isChecked());
    const qsizetype landLines = read - rows_.size();
    showCount();
    const int sender = senderColumn();
    if (sender >= 0)
        w_.setStatus(QStringLiteral("고객번호와 대표번호를 조합합니다."));
    w_.setStatus(QStringLiteral("고객번호와 대표번호를 비교합니다."));
    // The two steps of removeDuplicates are called singly so that the sorted size is at hand.
    // Sorting drops nothing, so the difference between the sizes is the number of duplicates: 98
    // sorted and 97 kept tell of 1.
    const sms::SheetRows sorted = sms::sortedByDuplicateKey(rows_, receiver, sender);
    w_.setStatus(QStringLiteral("같은고객번호와 대표번호를 지웁니다."));
    rows_ = sms::lastOfEachRun(sorted, receiver, sender);
    // Whatever a rule took out is told, so that no recipient goes without a word.
    w_.setStatus(sms::excludedRowsText(w_.chk_landLine->isChecked(), landLines, sorted.size() - rows_.size()));
    showRows();
    w_.grd_file->show();
    setStep(3);
    // The only place that enables sending, so a file cannot be handed over before the rules have
    // run on it.
    w_.btnSendFile->setEnabled(true);
    showCount();
    w_.lbl_expect->setText(QStringLiteral("전송 예상 건수는 ") + grouped(rows_.size()) + QStringLiteral("건 입니다."));
}

void BulkSmsWizard::btnSendFileClick() {
    if (w_.cxPageControl1->currentWidget() != w_.tabFile)
        return;
    w_.chk_direct->setEnabled(!w_.chk_fileDirect->isChecked());
    // The previous hand-over is emptied first, so that leaving below for want of a branch does not
    // keep old recipients.
    w_.setRecipients({}, {});
    const int record = cash_->currentRecord();
    if (record < 0) {
        ShowMessageBox(QStringLiteral("TfrmSMS.btnSendFileClick"), kBoxError);
        return;
    }
    const QString branchCode = cash_->model()->record(record).value(cash_->model()->rawColumn(0));
    const sms::BulkTransfer transfer = sms::transferRows(rows_, branchCode, w_.ed_fileSender->text(), senderColumn(),
                                                         w_.cb_receiver->currentIndex(), nameColumn());
    w_.setRecipients(transfer.recipients, transfer.senders);
    w_.ed_after->setText(QString::number(transfer.recipients.size()));
    w_.proc_BranchListRebuild();
    w_.cxPageControl1->setCurrentWidget(w_.tabSend);
}

QList<QLabel*> BulkSmsWizard::stepMarks() const {
    return {w_.lbl_stepMark1, w_.lbl_stepMark2, w_.lbl_stepMark3, w_.lbl_stepMark4};
}

void BulkSmsWizard::setStep(int step) {
    step_ = step;
    // Starting at phase 0 and ticking at once shows the new step without waiting for the timer.
    phase_ = 0;
    tick();
}

// Draws the four marks from step_: those before it read "완료", the one at it shows the current
// phase, and those after it are blank. The phase then moves on and wraps from 3 to 0.
void BulkSmsWizard::tick() {
    const QList<QLabel*> marks = stepMarks();
    for (int i = 0; i < marks.size(); ++i) {
        QFont font = marks.at(i)->font();
        if (i < step_) {
            marks.at(i)->setText(QStringLiteral("완료"));
            font.setPointSize(9);
        } else if (i == step_) {
            marks.at(i)->setText(kPhases.at(phase_));
            font.setPointSize(16);
        } else {
            marks.at(i)->clear();
        }
        marks.at(i)->setFont(font);
    }
    phase_ = (phase_ + 1) % int(kPhases.size());
}
