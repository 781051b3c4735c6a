#include "core/ui/tfrm_one.h"

#include "core/grid/grid_model.h"
#include "core/ui/grid_view.h"
#include "core/files/log.h"
#include "core/session/login.h"
#include "core/session/message_box.h"
#include "core/settings/paths.h"
#include "core/link/request.h"
#include "core/session/user_info.h"
#include "core/ui/window_place.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

Tfrm_ONE* frm_ONE = nullptr;

Tfrm_ONE::Tfrm_ONE(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    setObjectName(QStringLiteral("frm_ONE"));
    model_ = new GridModel({GridColumn::text(QStringLiteral("총판명"), 230), GridColumn::hidden(QStringLiteral("4")),
                            GridColumn::hidden(QStringLiteral("5")), GridColumn::hidden(QStringLiteral("6")),
                            GridColumn::hidden(QStringLiteral("7"))},
                           this);
    setupGridView(cxGridAdminHDLogin, model_);
    cxGridAdminHDLogin->viewport()->installEventFilter(this);
    cxGridAdminHDLogin->installEventFilter(this);
    connect(btnLogin, &QPushButton::clicked, this, &Tfrm_ONE::btnLoginClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    centreOnScreen(this);
    if (!frm_ONE)
        frm_ONE = this;
}

Tfrm_ONE::~Tfrm_ONE() {
    if (frm_ONE == this)
        frm_ONE = nullptr;
}

void Tfrm_ONE::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void Tfrm_ONE::FormShow() {
    model_->clear();
    accounts_.clear();
    try {
        // The reply carries login tokens: it is never dumped.
        const ProcResult r = RunProc(ProcCall(QStringLiteral("SP_CSC_0114_GET_HD_LOGIN_LIST"), 7)
                                         .add(g_UserInfo.UserId.trimmed())
                                         .addSecret(g_UserInfo.Password.trimmed())
                                         .add(QString())
                                         .refusalPrefix(QString())
                                         .stopAtBadPage());
        if (!r.sent) {
            ShowMessageBox(QStringLiteral("수신데이타의 오류가 발생 하였습니다\r\n"), QStringLiteral("QMLXE"));
            return;
        }
        if (r.pages == 0 && !r.malformed) {
            ShowMessageBox(QStringLiteral("Error입니다."), QStringLiteral("QMLXI"));
            return;
        }
        QList<QStringList> names;
        for (const QStringList& row : r.rows) {
            if (row.size() <= 1)
                continue;
            names.append({row.value(0), QString(), QString(), QString(), QString()});
            accounts_.append({row.value(1), row.value(2)});
        }
        model_->setRecords(names);
    } catch (const std::exception& e) {
        WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
    }
}

void Tfrm_ONE::btnLoginClick() {
    const int row = cxGridAdminHDLogin->currentIndex().row();
    const int rec = model_->recordOfRow(row);
    if (rec < 0 || rec >= accounts_.size())
        return;
    g_UserInfo.UserId = accounts_.at(rec).id;
    g_UserInfo.Password = accounts_.at(rec).token;
    g_UserInfo.LoginState = QStringLiteral("0");
    if (SocketLogin(0))
        accept();
}

bool Tfrm_ONE::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cxGridAdminHDLogin->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
            btnLoginClick();
        return true;
    }
    if (watched == cxGridAdminHDLogin && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnLoginClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void showDistributorList() {
    if (!frm_ONE)
        new Tfrm_ONE();
    frm_ONE->exec();
}
