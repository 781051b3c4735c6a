/*
 * Shows the phone numbers of one branch in a grid and adds, changes or deletes them on the server.
 * The caller passes the branch through setBranchKeys before showing the window, because the load
 * on show and each save read the code back from the BrCode widget. A click on a row copies it into
 * the input fields, and the three save buttons share one path that differs only in a mode number.
 * After a save the list is read from the server again rather than patched in place.
 */
#include "admin/tfrm_cmpn14.h"

#include "admin/org_widgets.h"
#include "admin/tel_grid.h"
#include "core/files/daily_log.h"
#include "core/link/request.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "core/ui/widget_routines.h"

#include <QShowEvent>
#include <exception>

QPointer<Tfrm_CMPN14> frm_CMPN14;

Tfrm_CMPN14::Tfrm_CMPN14(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_CMPN14 = this;
    setModal(false);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    BrCode->clear();
    BrName->clear();
    setupTelGrid(cxViewBrTel, tel::Owner::Branch, false);
    filterDigitKeys({edtBrTel});
    connect(cxViewBrTel, &QTableWidget::cellClicked, this, [this](int row) { cxViewBrTelCellClick(row); });
    const QList<QPushButton*> saves{btnInsert, btnUpdate, btnDelete};
    for (int i = 0; i < saves.size(); ++i) {
        QPushButton* button = saves.at(i);
        // The tag becomes the save mode: 1 for btnInsert, 2 for btnUpdate, 3 for btnDelete.
        // Reordering the list above would change what each button asks for.
        setTag(button, i + 1);
        connect(button, &QPushButton::clicked, this, [this, button] { btnInsertClick(tagOf(button)); });
    }
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
}

void Tfrm_CMPN14::setBranchKeys(const QString& brCode, const QString&, const QString& brName) {
    BrCode->setText(brCode);
    BrName->setText(brName);
}

void Tfrm_CMPN14::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising;
    // they must not reload the list.
    if (!event->spontaneous())
        proc_TelListLoad();
}

void Tfrm_CMPN14::proc_TelListLoad() {
    try {
        // Emptied before the request, so a failed load leaves no rows of the branch shown before.
        clearTelGrid(cxViewBrTel);
        const ProcResult result = RunProc(ProcCall(QStringLiteral("SP_CSC_0309_GET_BR_TEL_LIST"))
                                              .set(u"brCode", BrCode->text())
                                              .dump(QStringLiteral("br_tel_list")));
        for (const WireRow reply : result.named())
            if (reply.has(u"telKind"))
                appendTelRow(cxViewBrTel, tel::gridRow(reply, cxViewBrTel->rowCount(), tel::Owner::Branch));
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("CMPN14[proc_TelListLoad]:") + QString::fromUtf8(e.what()));
    }
    SetNormalCursor();
}

void Tfrm_CMPN14::cxViewBrTelCellClick(int row) {
    // The grid shows numbers with dashes and the fields hold them without: 02-123-4567 becomes
    // 021234567. A kind other than 주문 or 배달 selects rdoQuick.
    const QStringList cells = telGridRow(cxViewBrTel, row);
    edt050->setText(QString(cells.at(tel::Tel050)).remove(QLatin1Char('-')));
    edtBrTel->setText(QString(cells.at(tel::Number)).remove(QLatin1Char('-')));
    edtMemo->setText(cells.at(tel::Memo));
    const QString kind = cells.at(tel::Kind);
    (kind == QStringLiteral("주문") ? rdoOrder : kind == QStringLiteral("배달") ? rdoDelivery : rdoQuick)->setChecked(true);
    chkNoUse->setChecked(cells.at(tel::Use) != QStringLiteral("사용"));
}

void Tfrm_CMPN14::btnInsertClick(int tag) { proc_TelSave(tag); }

void Tfrm_CMPN14::proc_TelSave(int mode) {
    const int row = focusedRow(cxViewBrTel);
    tel::SaveInput in;
    in.mode = mode;
    in.rowFocused = row >= 0;
    in.number = edtBrTel->text();
    in.tel050 = edt050->text();
    in.kind = rdoOrder->isChecked() ? QStringLiteral("01") : rdoDelivery->isChecked() ? QStringLiteral("02")
                                                                                     : QStringLiteral("03");
    in.unusedChecked = chkNoUse->isChecked();
    in.memo = edtMemo->text();
    // Without a focused row the index stays empty, and rowFocused tells saveRefusal so.
    in.index = row >= 0 ? telGridRow(cxViewBrTel, row).at(tel::Index) : QString();
    if (const QString refusal = tel::saveRefusal(tel::Owner::Branch, in); !refusal.isEmpty()) {
        ShowMessageBox(refusal, kBoxInfo);
        return;
    }
    bool reload = false;
    try {
        reload = RunTelSave(tel::saveRequest(tel::Owner::Branch, BrCode->text(), g_UserInfo.UserId, in),
                            QStringLiteral("br_tel_change"), mode, QString());
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("CMPN14[proc_TelSave]:") + QString::fromUtf8(e.what()));
        // An exception leaves open whether the server took the change, so the list is read again
        // to show its real state.
        reload = true;
    }
    SetNormalCursor();
    if (reload)
        proc_TelListLoad();
}
