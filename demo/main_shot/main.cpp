// velmor-demo-main-shot ACCOUNT PASSWORD OUTPUT.png
// Runs the client's start-up against the server in VELMOR_SERVER, answering the login
// window as a user would, opens every toolbar window once, shows the board again and
// saves a picture of the whole screen with ImageMagick's "import".
#include "core/session/login.h"
#include "core/settings/paths.h"
#include "app/program_entry.h"
#include "core/ui/tfrm_login.h"
#include "app/tfrm_main.h"
#include "app/velmor_application.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

int main(int argc, char* argv[]) {
    VelmorApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: velmor-demo-main-shot ACCOUNT PASSWORD OUTPUT.png\n");
        return 2;
    }
    setPathGlobals(programFolder());
    installSocketLogin();
    QTimer::singleShot(0, [&args] {
        if (!frm_login)
            return;
        frm_login->ed_UserId->setText(args.at(1));
        frm_login->cxEdt_Passwd->setText(args.at(2));
        frm_login->btnLoginTck77->click();
    });
    createProgramForms();
    if (!frm_Main)
        return 1;
    frm_Main->show();
    for (QToolButton* b : {frm_Main->btnMainCompany, frm_Main->btnMainWorker, frm_Main->btnMainUser,
                           frm_Main->btnMainCustomer, frm_Main->btnMainGoods, frm_Main->btnMainSales,
                           frm_Main->btnMainStatistics, frm_Main->ButtonMainLoan})
        if (frm_Main->toolbarButtonShown(b) && b->isEnabled())
            b->click();
    frm_Main->btnMainOrder->click();
    int code = 0;
    QTimer::singleShot(1500, [&] {
        code = QProcess::execute(QStringLiteral("import"),
                                 {QStringLiteral("-window"), QStringLiteral("root"), args.at(3)});
        QCoreApplication::exit(code);
    });
    app.exec();
    return code;
}
