/*
 * Fetches the distributor accounts each time the dialog shows and logs in as the chosen one.
 * FormShow asks the server with the current g_UserInfo credentials, puts the names in the grid and
 * keeps the matching ids and tokens in accounts_. Activating a row or pressing the login button
 * copies that account into g_UserInfo and runs SocketLogin, whose success closes the dialog as
 * accepted.
 */
#include "core/ui/tfrm_one.h"

#include "core/link/desk_proc.h"
#include "core/ui/list_grid.h"
#include "core/files/log.h"
#include "core/session/login.h"
#include "core/session/message_box.h"
#include "core/settings/paths.h"
#include "core/link/request.h"
#include "core/session/user_info.h"
#include "core/ui/window_place.h"

#include <QPushButton>
#include <QTableView>

Tfrm_ONE* frm_ONE = nullptr;

Tfrm_ONE::Tfrm_ONE(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    setObjectName(QStringLiteral("frm_ONE"));
    ListGridSpec spec;
    spec.columns = {ListColumn::text(QStringLiteral("총판명"), 230)};
    spec.rawColumns = 4;
    grid_ = new ListGrid(cxGridAdminHDLogin, spec);
    connect(grid_, &ListGrid::activated, this, &Tfrm_ONE::btnLoginClick);
    connect(btnLogin, &QPushButton::clicked, this, &Tfrm_ONE::btnLoginClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    centreOnScreen(this);
    // Only the first instance takes the global pointer, and the destructor clears it only for that
    // same instance.
    if (!frm_ONE)
        frm_ONE = this;
}

Tfrm_ONE::~Tfrm_ONE() {
    if (frm_ONE == this)
        frm_ONE = nullptr;
}

GridModel* Tfrm_ONE::model() const { return grid_->model(); }

void Tfrm_ONE::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void Tfrm_ONE::FormShow() {
    grid_->model()->clear();
    accounts_.clear();
    try {
        // The reply carries login tokens: it is never dumped.
        const ProcResult r = RunDeskProc(ProcCall(QStringLiteral("SP_CSC_0114_GET_HD_LOGIN_LIST"))
                                         .set(u"userId", g_UserInfo.UserId.trimmed())
                                         .setSecret(u"password", g_UserInfo.Password.trimmed())
                                         .set(u"spare3", QString())
                                         .refusalPrefix(QString())
                                         .stopAtBadPage());
        // An unsent request leaves the list empty, since the grid and accounts_ were cleared
        // beforehand.
        if (!r.sent)
            return;
        if (r.pages == 0 && !r.malformed) {
            ShowMessageBox(QStringLiteral("Error입니다."), QStringLiteral("QMLXI"));
            return;
        }
        QList<QStringList> names;
        for (const WireRow row : r.named()) {
            // Short rows are skipped before either list grows, so names and accounts_ stay in
            // step: record 2 in the grid is accounts_ entry 2.
            if (row.size() <= 1)
                continue;
            names.append(grid_->model()->makeRecord({row[u"hdName"]}));
            accounts_.append({row[u"userId"], row[u"password"]});
        }
        grid_->model()->setRecords(names);
    } catch (const std::exception& e) {
        WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
    }
}

void Tfrm_ONE::btnLoginClick() {
    const int rec = grid_->currentRecord();
    if (rec < 0 || rec >= accounts_.size())
        return;
    g_UserInfo.UserId = accounts_.at(rec).id;
    g_UserInfo.Password = accounts_.at(rec).token;
    g_UserInfo.LoginState = QStringLiteral("0");
    if (SocketLogin(0))
        accept();
}

void showDistributorList() {
    // The constructor stores the new dialog in frm_ONE itself, so the result of new needs no
    // assignment.
    if (!frm_ONE)
        new Tfrm_ONE();
    frm_ONE->exec();
}
