/*
 * Searches the server for 050 numbers and hands the chosen one to the store editor that owns this
 * window. Showing the window loads the list without a search text; the search button or Enter
 * loads it again with one. A click puts the number into edtSelTel, and cxButton1 or a double click
 * passes it from there to the editor's edt050 field. The hand-over needs a Tfrm_CMPN04 as parent.
 */
#include "admin/tfrm_cmpn15.h"

#include "admin/org_widgets.h"
#include "admin/tfrm_cmpn04.h"
#include "core/files/daily_log.h"
#include "core/link/request.h"
#include "core/text/phone_text.h"
#include "core/ui/widget_routines.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>
#include <exception>

QPointer<Tfrm_CMPN15> frm_CMPN15;

namespace {
// Trims the ends and drops every dash, so " 0505-123-4567 " becomes "05051234567".
QString withoutDashes(const QString& text) { return QString(text.trimmed()).remove(QLatin1Char('-')); }
} // namespace

Tfrm_CMPN15::Tfrm_CMPN15(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_CMPN15 = this;
    setModal(false);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    cxView050Tel->setColumnCount(1);
    cxView050Tel->setHorizontalHeaderLabels({QStringLiteral("순번")});
    cxView050Tel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxView050Tel->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxView050Tel->verticalHeader()->hide();
    cxView050Tel->verticalHeader()->setDefaultSectionSize(20);
    cxView050Tel->horizontalHeader()->setStretchLastSection(true);
    filterDigitKeys({edt050Tel});
    edt050Tel->installEventFilter(this);
    connect(btnInsert, &QPushButton::clicked, this, &Tfrm_CMPN15::btnInsertClick);
    connect(cxView050Tel, &QTableWidget::cellClicked, this, [this](int row) { cxView050TelCellClick(row); });
    connect(cxView050Tel, &QTableWidget::cellDoubleClicked, this, [this](int row) { cxView050TelCellDblClick(row); });
    connect(cxButton1, &QPushButton::clicked, this, &Tfrm_CMPN15::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &QWidget::close);
}

void Tfrm_CMPN15::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Loads with an empty search text even if edt050Tel still holds one from before; spontaneous
    // shows, such as a restore, keep the current list.
    if (!event->spontaneous())
        proc_050ListLoad(QString());
}

// Enter in the search field searches, as 검색 does.
bool Tfrm_CMPN15::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edt050Tel && event->type() == QEvent::KeyRelease) {
        // Return is the main key and Enter the one on the number pad, so both are tested. The
        // event still goes on to the base class afterwards.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            btnInsertClick();
    }
    return QDialog::eventFilter(watched, event);
}

void Tfrm_CMPN15::btnInsertClick() { proc_050ListLoad(withoutDashes(edt050Tel->text())); }

void Tfrm_CMPN15::proc_050ListLoad(const QString& searchText) {
    try {
        // Cleared first, so that a failed request leaves an empty list instead of numbers from the
        // previous search.
        cxView050Tel->setRowCount(0);
        const ProcResult result = RunProc(ProcCall(QStringLiteral("SP_CSC_0336_GET_050_LIST"))
                                              .set(u"searchText", searchText)
                                              .dump(QStringLiteral("050_nouse_list")));
        for (const WireRow reply : result.named()) {
            const int at = cxView050Tel->rowCount();
            cxView050Tel->insertRow(at);
            cxView050Tel->setItem(at, 0, new QTableWidgetItem(FormatPhoneNumber(reply[u"tel050"])));
        }
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("CMPN15[proc_050ListLoad]:") + QString::fromUtf8(e.what()));
    }
    SetNormalCursor();
}

void Tfrm_CMPN15::cxView050TelCellClick(int row) {
    const QTableWidgetItem* item = cxView050Tel->item(row, 0);
    // The cell holds the formatted number, so its dashes come off again here. A missing item
    // empties the selection.
    edtSelTel->setText(withoutDashes(item ? item->text() : QString()));
}

void Tfrm_CMPN15::cxView050TelCellDblClick(int row) {
    // The selection must be set first, because cxButton1Click reads the number from edtSelTel and
    // not from the row.
    cxView050TelCellClick(row);
    cxButton1Click();
}

void Tfrm_CMPN15::cxButton1Click() {
    const QString number = withoutDashes(edtSelTel->text());
    // With nothing chosen the window stays open and the editor's field keeps its value.
    if (number.isEmpty())
        return;
    // Only the text of the field changes here; no request is sent from this window.
    if (auto* editor = qobject_cast<Tfrm_CMPN04*>(parentWidget()))
        editor->edt050->setText(number);
    hide();
}
