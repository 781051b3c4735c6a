/*
 * Lets the user choose the neighbourhoods a store delivers to. proc_AreaFilter fills the left list
 * from the region table in memory, while proc_StoreAreaLoad asks the server for the right one.
 * Both lists share one column layout, with the tick kept as the check state of the first cell.
 * Adding and deleting walk the ticked rows, send one request per row through sendArea and reload
 * the right list once the whole run has succeeded. setStoreKeys has to come before the window is
 * shown, because showing it loads by the store code held in the form.
 */
#include "admin/tfrm_cmpn12.h"

#include "admin/tel_grid.h"
#include "core/files/daily_log.h"
#include "core/link/desk_proc.h"
#include "core/link/request.h"
#include "core/master/region_data.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>
#include <exception>

// Set by the constructor; as a QPointer it turns null by itself when the window is destroyed.
QPointer<Tfrm_CMPN12> frm_CMPN12;

namespace {
const QString kAll = QStringLiteral("전체");
const QString kMalformed = QStringLiteral("전문 Error입니다. 다시조회하여주십시요.");
const QString kPageError = QStringLiteral("전문 Error입니다.\r\n");
} // namespace

Tfrm_CMPN12::Tfrm_CMPN12(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_CMPN12 = this;
    setModal(false);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    for (QTableWidget* list : {cxViewArea, cxViewStArea}) {
        setupList(list);
        connect(list->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, list](int column) { ColumnHeaderClick(list, column); });
    }
    connect(cxViewArea, &QTableWidget::cellClicked, this, [this](int row) { cxViewAreaCellClick(row); });
    connect(cxViewStArea, &QTableWidget::cellClicked, this, [this](int row) { cxViewStAreaCellClick(row); });
    connect(cxViewArea, &QTableWidget::cellDoubleClicked, this, [this](int row) { cxViewAreaCellDblClick(row); });
    connect(cxViewStArea, &QTableWidget::cellDoubleClicked, this,
            [this](int row) { cxViewStAreaCellDblClick(row); });
    const QList<QPushButton*> consonants{btnAll,    btnCons01, btnCons02, btnCons03, btnCons04,
                                         btnCons05, btnCons06, btnCons07, btnCons08, btnCons09,
                                         btnCons10, btnCons11, btnCons12, btnCons13, btnCons14};
    // The caption on the button is the filter key itself, so changing a button's text in the form
    // changes what it filters by.
    for (QPushButton* button : consonants)
        connect(button, &QPushButton::clicked, this, [this, button] { proc_AreaFilter(button->text()); });
    connect(btnSearch, &QPushButton::clicked, this, &Tfrm_CMPN12::btnSearchClick);
    edtDistrict->installEventFilter(this);
    connect(btnAdd, &QPushButton::clicked, this, &Tfrm_CMPN12::btnAddClick);
    connect(btnDelete, &QPushButton::clicked, this, &Tfrm_CMPN12::btnDeleteClick);
    // Connected to clicked, not toggled, so setting the box from code leaves the rows' ticks
    // alone.
    connect(chkAllArea, &QCheckBox::clicked, this, [this](bool on) { tickAll(cxViewArea, on); });
    connect(chkAllStArea, &QCheckBox::clicked, this, [this](bool on) { tickAll(cxViewStArea, on); });
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
}

// The 050 number that the shared interface passes as fourth argument is not used here.
void Tfrm_CMPN12::setStoreKeys(const QString& brCode, const QString& stCode, const QString& stName, const QString&) {
    BrCode->setText(brCode);
    StCode->setText(stCode);
    StName->setText(stName);
}

void Tfrm_CMPN12::setupList(QTableWidget* list) {
    list->setColumnCount(4);
    list->setHorizontalHeaderLabels({QString(), QStringLiteral("구군"), QStringLiteral("읍면동"), QStringLiteral("시도")});
    // Hidden but still filled: areaOf reads the province back for the requests and the duplicate
    // check. A district name such as 중구 exists in more than one city, so district and dong alone
    // would not identify an area.
    list->setColumnHidden(Province, true);
    list->setColumnWidth(Check, 24);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(20);
    list->horizontalHeader()->setStretchLastSection(true);
}

void Tfrm_CMPN12::appendArea(QTableWidget* list, const AreaCandidate& area) {
    const int at = list->rowCount();
    list->insertRow(at);
    // The mark is the row click's to toggle, so the box itself takes no clicks of its own.
    auto* mark = new QTableWidgetItem;
    mark->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // The view draws a box only for a cell that has a check state, so even an unticked row needs
    // the value set.
    mark->setData(Qt::CheckStateRole, Qt::Unchecked);
    list->setItem(at, Check, mark);
    list->setItem(at, District, new QTableWidgetItem(area.district));
    list->setItem(at, Dong, new QTableWidgetItem(area.dong));
    list->setItem(at, Province, new QTableWidgetItem(area.province));
}

// A row without a mark cell counts as unticked, so the add and delete runs pass over it.
bool Tfrm_CMPN12::ticked(const QTableWidget* list, int row) {
    const QTableWidgetItem* mark = list->item(row, Check);
    return mark && mark->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void Tfrm_CMPN12::toggle(QTableWidget* list, int row) {
    if (QTableWidgetItem* mark = list->item(row, Check))
        mark->setData(Qt::CheckStateRole, ticked(list, row) ? Qt::Unchecked : Qt::Checked);
}

void Tfrm_CMPN12::tickAll(QTableWidget* list, bool tick) {
    for (int row = 0; row < list->rowCount(); ++row)
        if (QTableWidgetItem* mark = list->item(row, Check))
            mark->setData(Qt::CheckStateRole, tick ? Qt::Checked : Qt::Unchecked);
}

// Turns a row back into the area appendArea wrote there; a missing cell yields an empty text.
AreaCandidate Tfrm_CMPN12::areaOf(const QTableWidget* list, int row) {
    const auto text = [list, row](int column) {
        const QTableWidgetItem* item = list->item(row, column);
        return item ? item->text() : QString();
    };
    return {text(District), text(Dong), text(Province)};
}

void Tfrm_CMPN12::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Returning here keeps the lists and their ticks as they were and saves a request.
    if (event->spontaneous())
        return;
    proc_StoreAreaLoad();
    proc_AreaFilter(kAll);
}

// Enter in the district field starts the search. Returning true consumes the key; otherwise it
// would go on to the dialog, where Enter can press a default button.
bool Tfrm_CMPN12::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtDistrict && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnSearchClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Rebuilds the left list without a request, combining the consonant range with whatever the
// district field holds. The range is kept in range_ for the next search, and ticks set on the old
// rows are lost with them.
void Tfrm_CMPN12::proc_AreaFilter(const QString& caption) {
    range_ = ConsonantRange::of(caption);
    cxViewArea->setRowCount(0);
    for (const AreaCandidate& area : AreaCandidates(g_AreaTable, range_, edtDistrict->text()))
        appendArea(cxViewArea, area);
}

// Searches within the consonant chosen last: a single-consonant range hands its consonant back as
// the caption, any other range searches under 전체.
void Tfrm_CMPN12::btnSearchClick() { proc_AreaFilter(range_.single() ? QString(range_.from) : kAll); }

void Tfrm_CMPN12::proc_StoreAreaLoad() {
    // Checked before the list is cleared, so without a store code the rows on screen stay.
    if (StCode->text().trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("가맹점정보가 없습니다.\r\n창을닫고 다시 해주시기 바랍니다."), kBoxError);
        return;
    }
    try {
        cxViewStArea->setRowCount(0);
        // The remembered row number belonged to the rows just removed. With -1, runDelete refuses
        // until a row of the new list has been clicked.
        lastStoreRow_ = -1;
        const ProcResult result = RunDeskProc(ProcCall(QStringLiteral("SP_CSC_0322_GET_ST_AREA_LIST"))
                                              .set(u"stCode", StCode->text())
                                              .dump(QStringLiteral("ST_AREA_OKDong_LIST"))
                                              .malformedNotice(kMalformed, kBoxInfo)
                                              .stopAtBadPage()
                                              .refusalPrefix(QString()));
        if (!result.sent)
            return;
        // The notice about missing areas is for a good answer without rows; a request that was not
        // sent has already returned above, leaving the list empty.
        if (result.ok && result.rows.isEmpty()) {
            ShowMessageBox(QStringLiteral("배달가능동 정보가 없거나 가져오는데 실패하였습니다.\r\n"), kBoxError);
            return;
        }
        for (const WireRow reply : result.named())
            appendArea(cxViewStArea, {reply[u"district"], reply[u"dong"], reply[u"province"]});
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("CMPN12[proc_StoreAreaLoad]:") + QString::fromUtf8(e.what()));
    }
}

// A click picks the side to work on: here adding becomes available and deleting does not, and a
// click in the store's list reverses that.
void Tfrm_CMPN12::cxViewAreaCellClick(int row) {
    btnDelete->setEnabled(false);
    btnAdd->setEnabled(true);
    toggle(cxViewArea, row);
}

void Tfrm_CMPN12::cxViewStAreaCellClick(int row) {
    btnDelete->setEnabled(true);
    btnAdd->setEnabled(false);
    // Records that a stored row was clicked; runDelete checks this number, but takes the rows to
    // delete from the ticks.
    lastStoreRow_ = row;
    toggle(cxViewStArea, row);
}

// The row's mark ends toggled once by a double click, as after the original's two clicks and
// its toggle back: here the pair brings one click only, which has toggled it already.
void Tfrm_CMPN12::cxViewAreaCellDblClick(int) { btnAddClick(); }

void Tfrm_CMPN12::cxViewStAreaCellDblClick(int) { btnDeleteClick(); }

void Tfrm_CMPN12::ColumnHeaderClick(QTableWidget* list, int column) {
    try {
        sortListByHeader(list, column);
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("CMPN12[") + list->objectName() + QStringLiteral("ColumnHeaderClick]:") +
                           QString::fromUtf8(e.what()),
                       kBoxInfo);
    }
}

// Sends one area and tells the caller whether to go on. Success takes a request that was sent, an
// answer that is not a refusal, and at least one page and one row in it. lastCode_ carries the
// previous outcome into the messages: "1" after a success, the failure text after a refusal, and
// unchanged when nothing was sent or the answer was empty.
bool Tfrm_CMPN12::sendArea(const QString& proc, const QString& dump, const AreaCandidate& area,
                           const QString& failure) {
    const ProcResult result = RunProc(ProcCall(proc)
                                          .set(u"stCode", StCode->text())
                                          .set(u"dong", area.dong)
                                          .set(u"district", area.district)
                                          .set(u"province", area.province)
                                          .dump(dump)
                                          .malformedNotice(kMalformed, kBoxError)
                                          .stopAtBadPage()
                                          .refusalPrefix(failure));
    if (!result.sent) {
        ShowMessageBox(kReceiveError + lastCode_, kBoxError);
        return false;
    }
    if (!result.ok) {
        lastCode_ = result.failure;
        return false;
    }
    // An accepted answer with no row does not confirm the change, so it stops the run like a
    // failure.
    if (result.pages == 0 || result.rows.isEmpty()) {
        ShowMessageBox(kPageError + lastCode_, kBoxError);
        return false;
    }
    lastCode_ = QStringLiteral("1");
    return true;
}

// Handles ticked rows from top to bottom and compares each with the store's list before sending
// it. With A, B and C ticked and B already stored, A is sent, B brings the notice and ends the
// run, and C is not sent.
void Tfrm_CMPN12::runAdd() {
    for (int row = 0; row < cxViewArea->rowCount(); ++row) {
        if (!ticked(cxViewArea, row))
            continue;
        const AreaCandidate area = areaOf(cxViewArea, row);
        for (int held = 0; held < cxViewStArea->rowCount(); ++held) {
            const AreaCandidate stored = areaOf(cxViewStArea, held);
            // All three parts must match, so a dong of the same name in another district or
            // province is still accepted.
            if (stored.district == area.district && stored.dong == area.dong && stored.province == area.province) {
                ShowMessageBox(QStringLiteral("이미 등록되어 있습니다."), kBoxError);
                return;
            }
        }
        if (!sendArea(QStringLiteral("SP_CSC_0323_V_20131030"), QStringLiteral("st_OkDong_Insert"), area,
                      QStringLiteral("저장하는데 실패하였습니다.\r\n")))
            return;
    }
    proc_StoreAreaLoad();
}

void Tfrm_CMPN12::btnAddClick() {
    try {
        runAdd();
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("CMPN12[btnAddClick]:") + QString::fromUtf8(e.what()));
    }
    // Runs after success, refusal and exception alike, so the next press does not send the same
    // rows again.
    tickAll(cxViewArea, false);
}

void Tfrm_CMPN12::runDelete() {
    // Needs a row clicked since the last load and still within the list: with three rows, 0 to 2
    // pass, while -1 or 3 brings the notice.
    if (lastStoreRow_ < 0 || lastStoreRow_ >= cxViewStArea->rowCount()) {
        ShowMessageBox(QStringLiteral("선택된 동정보가 없습니다."), kBoxError);
        return;
    }
    // Rows stay in the list while the requests go out; the reload after the loop is what takes the
    // deleted ones off the screen.
    for (int row = cxViewStArea->rowCount() - 1; row >= 0; --row) {
        if (!ticked(cxViewStArea, row))
            continue;
        if (!sendArea(QStringLiteral("SP_CSC_0330_V_20131030"), QStringLiteral("st_OkDong_Delete"),
                      areaOf(cxViewStArea, row), QStringLiteral("삭제하는데 실패하였습니다.\r\n")))
            return;
    }
    proc_StoreAreaLoad();
}

void Tfrm_CMPN12::btnDeleteClick() {
    try {
        runDelete();
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("CMPN12[btnDeleteClick]:") + QString::fromUtf8(e.what()));
    }
    // A completed run has already rebuilt the list unticked, so this matters when the run stopped
    // early and the old rows are still there.
    tickAll(cxViewStArea, false);
}
