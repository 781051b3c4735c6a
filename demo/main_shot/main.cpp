// velmor-demo-main-shot ACCOUNT PASSWORD OUTPUT.png
// Runs the client's own start-up against the server in VELMOR_SERVER, answering the login
// window as a user would, opens every toolbar window once the start-up is done, shows the
// board again and saves a picture of the whole screen with ImageMagick's
// "import".
#include "app/program_entry.h"
#include "app/tfrm_main.h"
#include "core/session/user_info.h"
#include "core/ui/tfrm_login.h"
#include "core/ui/tfrm_web.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

namespace {

// The start-up goes on after the main window's first frame (the login, the download, the
// board, the notice page once the window is left alone), so the toolbar is used only once a
// user is in, the board stands in the window and the notice window has come.
bool startDone() {
    if (!frm_Main || g_UserInfo.LoginState != QLatin1String("1") || !frm_WEB)
        return false;
    auto* area = frm_Main->findChild<QMdiArea*>();
    return area && !area->subWindowList().isEmpty();
}

void openToolbarWindows() {
    for (QToolButton* b : {frm_Main->btnMainCompany, frm_Main->btnMainWorker, frm_Main->btnMainUser,
                           frm_Main->btnMainCustomer, frm_Main->btnMainGoods, frm_Main->btnMainSales,
                           frm_Main->btnMainStatistics, frm_Main->ButtonMainLoan})
        if (frm_Main->toolbarButtonShown(b) && b->isEnabled())
            b->click();
    frm_Main->btnMainOrder->click();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: velmor-demo-main-shot ACCOUNT PASSWORD OUTPUT.png\n");
        return 2;
    }
    const QString account = QString::fromLocal8Bit(argv[1]);
    const QString password = QString::fromLocal8Bit(argv[2]);
    const QString picture = QString::fromLocal8Bit(argv[3]);
    return RunProgram(argc, argv, [&] {
        QTimer::singleShot(0, [account, password] {
            if (!frm_login)
                return;
            frm_login->ed_UserId->setText(account);
            frm_login->cxEdt_Passwd->setText(password);
            frm_login->btnLoginTck77->click();
        });
        auto* ready = new QTimer(QCoreApplication::instance());
        QObject::connect(ready, &QTimer::timeout, [ready, picture, looks = 0]() mutable {
            // A minute at most: a start that never gets there is shot as it stands.
            if (!startDone() && ++looks < 600)
                return;
            ready->stop();
            if (frm_Main)
                openToolbarWindows();
            QTimer::singleShot(1500, [picture] {
                QCoreApplication::exit(QProcess::execute(
                    QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), picture}));
            });
        });
        ready->start(100);
    });
}
