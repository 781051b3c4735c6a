/*
 * Edits how an ordering branch shares its orders with receiving branches: after how many seconds,
 * and at which settlement ratio. open fills the ordering branches from memory and the distributors
 * from the server, whose selection then decides the receivable branches. Choosing an ordering
 * branch loads its shares; clicking a receivable branch or an existing share copies it into the
 * edit fields. proc_ShareSave takes the ordering side from the first grid and the receiving side
 * from those fields, so both must be set before a save. Both ratio fields are kept adding up to
 * 100, except after clearFields, which shows 0 in both.
 */
#include "admin/org_share_page.h"

#include "admin/org_cells.h"
#include "admin/org_requests.h"
#include "admin/org_widgets.h"
#include "ui_tfrm_cmp.h"
#include "core/master/master_data.h"
#include "core/text/vcl_color.h"
#include "core/ui/combo_fillers.h"
#include "core/ui/list_grid.h"

#include <QKeyEvent>

namespace {

// Marks shares whose stoppedYn is "Y".
constexpr qint32 kFlaggedRowColor = 0xDDDDFF;

// Ordering and receivable branch lists: distributor and branch names, their codes raw.
ListGridSpec branchListSpec() {
    ListGridSpec s;
    s.columns = {ListColumn::text(QStringLiteral("총판명"), 90), ListColumn::text(QStringLiteral("지사명"), 90)};
    // Raw column 0 is the distributor code and 1 the branch code, in both grids that use this
    // layout.
    s.rawColumns = 2;
    return s;
}

const ProcSchema& shareWire() { return procSchema(u"SP_CSC_0311_GET_BR_SHARE_LIST"); }

// The share list; the reply row is kept raw.
ListGridSpec shareListSpec() {
    ListGridSpec s;
    s.columns = {ListColumn::text(QStringLiteral("총판명"), 90), ListColumn::text(QStringLiteral("지사명"), 90),
                 ListColumn::integer(QStringLiteral("공유시간(초)"), 80),
                 ListColumn::text(QStringLiteral("정산비율(발:수)"), 90)};
    s.rawColumns = int(shareWire().columns.size());
    // The raw reply fields start behind the four visible cells, so the schema position of
    // stoppedYn is moved on by that count, which is captured because s ends with the function.
    s.rowColor = [columns = int(s.columns.size())](const QStringList& record) {
        return record.value(columns + shareWire().column(u"stoppedYn")) == QLatin1String("Y") ? kFlaggedRowColor
                                                                                              : kVclNone;
    };
    return s;
}

// Indexed by the save mode, 1 to 3; the empty first entry only keeps the numbers in step.
const char* const kModeWords[] = {"", "추가", "수정", "삭제"};

// Seconds and ratios go out as whole numbers without separators.
QString wholeText(const QString& text) {
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    return QString::number(qRound(plain.toDouble()));
}

} // namespace

OrgSharePage::OrgSharePage(Ui::TfrmCMP& ui, QObject* parent)
    : QObject(parent), ui_(ui), from_(new ListGrid(ui.cxGridBrListView, branchListSpec())),
      shares_(new ListGrid(ui.cxGridBrShareView, shareListSpec())),
      to_(new ListGrid(ui.cxGridSelectHdBrList, branchListSpec())) {
    PairComboLists(ui_.cboHD_Share, ui_.cboHDCode_Share);
    connect(ui_.cboHD_Share, &QComboBox::activated, this, &OrgSharePage::loadReceivableBranches);
    connect(from_, &ListGrid::activated, this, &OrgSharePage::orderingBranchChosen);
    connect(ui_.cxGridSelectHdBrList, &QAbstractItemView::clicked, this, &OrgSharePage::receivingBranchChosen);
    connect(ui_.cxGridBrShareView, &QAbstractItemView::clicked, this, &OrgSharePage::shareChosen);
    // The button's Tag is the save mode. A button without that property gives 0, which
    // proc_ShareSave turns away.
    for (QPushButton* b : {ui_.btnShareAdd, ui_.btnShareMod, ui_.btnShareDel})
        connect(b, &QPushButton::clicked, this, [this, b] { proc_ShareSave(b->property("Tag").toInt()); });
    const auto noMinus = [](QChar c) { return c != QLatin1Char('-'); };
    filterTypedKeys(ui_.edtShareTime, noMinus);
    filterTypedKeys(ui_.edtFromRate, noMinus);
    // Needed for eventFilter to see the key releases and the loss of focus that keep the other
    // ratio up to date.
    ui_.edtFromRate->installEventFilter(this);
    ui_.edtShareTime->setText(QStringLiteral("0"));
    ui_.edtFromRate->setText(QStringLiteral("100"));
    ui_.edtToRate->setText(QStringLiteral("0"));
}

void OrgSharePage::open() {
    QList<QStringList> rows;
    // Both globals are walked with one index, so g_BranchList must hold an entry for each one in
    // g_BranchCodes.
    for (int i = 0; i < g_BranchCodes.size(); ++i) {
        const TBR_NO_LIST b = g_BranchList.at(i);
        rows.append(from_->model()->makeRecord({b.HdName(), b.BrName()}, {b.HdCode(), b.BrCode()}));
    }
    from_->model()->setRecords(rows);
    loadDistributors();
}

void OrgSharePage::loadDistributors() {
    // Names and codes are cleared and filled together, because the code is later read from the
    // entry paired with the chosen name.
    ui_.cboHD_Share->clear();
    ui_.cboHDCode_Share->clear();
    const ProcResult r = runOrgProc(ProcCall(QStringLiteral("SP_CSC_0332_GET_HD_LIST_SHARE"))
                                        .dump(QStringLiteral("share_hd_list_")),
                                    QStringLiteral("총판 리스트를 가져는데 실패하였습니다.\r\n"));
    const Rows data = dataRows(r.rows);
    for (const WireRow row : WireRows(r.wireSchema(), data)) {
        ui_.cboHD_Share->addItem(row[u"hdName"]);
        ui_.cboHDCode_Share->addItem(row[u"hdCode"]);
    }
    if (ui_.cboHD_Share->count() > 0) {
        // QComboBox sends activated only for a choice by the user, so the branches of the first
        // distributor have to be loaded by hand.
        ui_.cboHD_Share->setCurrentIndex(0);
        loadReceivableBranches();
    }
}

void OrgSharePage::loadReceivableBranches() {
    to_->model()->clear();
    // The distributor's name and code come from the combos and are put into each record, so a
    // click on a branch has all four values for the edit fields.
    const QString hdName = ui_.cboHD_Share->currentText();
    const QString hdCode = ui_.cboHDCode_Share->currentText();
    const ProcResult r = runOrgProc(ProcCall(QStringLiteral("SP_CSC_0333_GET_BR_LIST_SHARE"))
                                        .set(u"hdCode", hdCode)
                                        .dump(QStringLiteral("share_br_list_")),
                                    QStringLiteral("지사 리스트를 가져는데 실패하였습니다.\r\n"));
    QList<QStringList> rows;
    const Rows data = dataRows(r.rows);
    for (const WireRow row : WireRows(r.wireSchema(), data))
        rows.append(to_->model()->makeRecord({hdName, row[u"brName"]}, {hdCode, row[u"brCode"]}));
    to_->model()->setRecords(rows);
}

// Empty when no branch is current.
QString OrgSharePage::orderingBranchCode() const {
    const int rec = from_->currentRecord();
    return rec < 0 ? QString() : from_->model()->value(rec, from_->model()->rawColumn(1));
}

void OrgSharePage::orderingBranchChosen() {
    // Done first, so that a share of the branch chosen before can't stay in the fields and be
    // saved for the new one.
    clearFields();
    if (!orderingBranchCode().isEmpty())
        loadShareList();
}

void OrgSharePage::loadShareList() {
    shares_->model()->clear();
    const ProcResult r = runOrgProc(ProcCall(QStringLiteral("SP_CSC_0311_GET_BR_SHARE_LIST"))
                                        .set(u"brCode", orderingBranchCode())
                                        .dump(QStringLiteral("share_hd_list_")),
                                    QStringLiteral("총판 리스트를 가져는데 실패하였습니다.\r\n"));
    QList<QStringList> rows;
    const Rows data = dataRows(r.rows);
    // The ratio is shown as a pair such as "70:30", which can't be read back as a number. The full
    // reply row is therefore kept raw for shareChosen and the row colour.
    for (const WireRow row : WireRows(r.wireSchema(), data))
        rows.append(shares_->model()->makeRecord({row[u"hdName"], row[u"brName"], row[u"shareSeconds"],
                                                  org::shareRatioText(row[u"orderingRatio"])},
                                                 row.fields()));
    shares_->model()->setRecords(rows);
}

void OrgSharePage::receivingBranchChosen() {
    const int rec = to_->currentRecord();
    if (rec < 0)
        return;
    const ListGridModel* m = to_->model();
    // A receivable branch has no share yet, so it starts with 0 seconds and the whole ratio on the
    // ordering side.
    setFields(m->value(rec, m->column(0)), m->value(rec, m->column(1)), m->value(rec, m->rawColumn(0)),
              m->value(rec, m->rawColumn(1)), 0, 100);
}

void OrgSharePage::shareChosen() {
    const int rec = shares_->currentRecord();
    if (rec < 0)
        return;
    const ListGridModel* m = shares_->model();
    const auto raw = [m, rec](QAnyStringView column) { return m->value(rec, m->rawColumn(shareWire().column(column))); };
    // The seconds come from the visible column, the ratio from the raw field; wholeNumber on the
    // shown "70:30" would give 0.
    setFields(m->value(rec, m->column(0)), m->value(rec, m->column(1)), raw(u"hdCode"), raw(u"brCode"),
              org::wholeNumber(m->value(rec, m->column(2))), org::wholeNumber(raw(u"orderingRatio")));
}

void OrgSharePage::setFields(const QString& hdName, const QString& brName, const QString& hdCode,
                             const QString& brCode, int seconds, int ratio) {
    ui_.edtShareHdName->setText(hdName);
    ui_.edtShareBrName->setText(brName);
    ui_.edtShareHdCode->setText(hdCode);
    ui_.edtShareBrCode->setText(brCode);
    ui_.edtShareTime->setText(QString::number(seconds));
    ui_.edtFromRate->setText(QString::number(ratio));
    // Only the ordering side's ratio is passed in, the other is what is left: 70 gives 30.
    ui_.edtToRate->setText(QString::number(100 - ratio));
}

void OrgSharePage::clearFields() {
    setFields(QString(), QString(), QString(), QString(), 0, 0);
    // setFields has just put 100 here, as the rest of a ratio of 0; cleared fields show 0 on both
    // sides.
    ui_.edtToRate->setText(QStringLiteral("0"));
}

void OrgSharePage::ratioLeft() {
    // Entering 120 shows the box, sets the field back to 100 and the other side to 0. Empty or
    // unreadable text counts as 0, which leaves 100 for the other side.
    if (org::wholeNumber(ui_.edtFromRate->text()) > 100) {
        ShowMessageBox(QStringLiteral("발주 정산비율은 100보다 클 수 없습니다."), kBoxInfo);
        ui_.edtFromRate->setText(QStringLiteral("100"));
    }
    ui_.edtToRate->setText(QString::number(100 - org::wholeNumber(ui_.edtFromRate->text())));
}

bool OrgSharePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_.edtFromRate) {
        // The other side follows each key at once, while the limit of 100 waits until the field
        // loses focus, so that no box interrupts the typing. The event is passed on afterwards, so
        // the field still handles it.
        if (event->type() == QEvent::KeyRelease)
            ui_.edtToRate->setText(QString::number(100 - org::wholeNumber(ui_.edtFromRate->text())));
        else if (event->type() == QEvent::FocusOut)
            ratioLeft();
    }
    return QObject::eventFilter(watched, event);
}

void OrgSharePage::proc_ShareSave(int mode) {
    const int rec = from_->currentRecord();
    // Modes are 1 to add, 2 to change and 3 to delete; others end here without a box.
    if (mode < 1 || mode > 3)
        return;
    if (rec < 0) {
        ShowMessageBox(QStringLiteral("선택된 공유정보가 없습니다."), kBoxInfo);
        return;
    }
    // The ordering side is read from the grid at the time of saving, not from the edit fields,
    // which hold only the receiving side.
    const QString fromHd = from_->model()->value(rec, from_->model()->rawColumn(0));
    const QString fromBr = from_->model()->value(rec, from_->model()->rawColumn(1));
    // The code fields are filled by clicking a receivable branch or a share, so an empty one means
    // that nothing has been chosen since the last clear.
    if (ui_.edtShareHdCode->text().isEmpty()) {
        ShowMessageBox(QStringLiteral("선택된 공유총판정보가 없습니다."), kBoxInfo);
        return;
    }
    if (ui_.edtShareBrCode->text().isEmpty()) {
        ShowMessageBox(QStringLiteral("선택된 공유지사정보가 없습니다."), kBoxInfo);
        return;
    }
    const QString seconds = wholeText(ui_.edtShareTime->text());
    const QString ratio = wholeText(ui_.edtFromRate->text());
    // Adding has its own procedure and also sends both distributor codes. Changing and deleting
    // share the other one and are told apart by action, the mode less one: 1 changes, 2 deletes.
    ProcCall call = mode == 1 ? ProcCall(QStringLiteral("SP_CSC_0310_PUT_BR_SHARE_INFO"))
                                    .set(u"fromHdCode", fromHd)
                                    .set(u"fromBrCode", fromBr)
                                    .set(u"toHdCode", ui_.edtShareHdCode->text())
                                    .set(u"toBrCode", ui_.edtShareBrCode->text())
                                    .set(u"shareSeconds", seconds)
                                    .set(u"orderingRatio", ratio)
                              : ProcCall(QStringLiteral("SP_CSC_0312_MOD_BR_SHARE_INFO"))
                                    .set(u"fromBrCode", fromBr)
                                    .set(u"toBrCode", ui_.edtShareBrCode->text())
                                    .set(u"shareSeconds", seconds)
                                    .set(u"orderingRatio", ratio)
                                    .set(u"action", QString::number(mode - 1));
    const ProcResult r = runOrgProc(call.dump(QStringLiteral("br_share_change")).stopAtBadPage());
    // After a failure the fields keep their values, so the user can try again without typing them
    // anew.
    if (!r.ok)
        return;
    // Shows one box for each row of the reply, so a reply without rows is followed by the reload
    // alone.
    for (qsizetype i = 0; i < r.rows.size(); ++i)
        ShowMessageBox(QString::fromUtf8(kModeWords[mode]) + QStringLiteral(" 하였습니다."), kBoxInfo);
    // The current row of the first grid isn't touched, so the reload still asks for the shares of
    // the same ordering branch.
    clearFields();
    loadShareList();
}
