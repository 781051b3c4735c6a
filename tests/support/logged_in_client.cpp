// velmor_logged_in_client ACCOUNT PASSWORD
// The program as a desk runs it, in a process of its own, its login window answered at once
// with the account given: for what a test or a benchmark must see of the whole process from
// outside (that it crashed, what CPU it spends). It runs wherever its environment points it
// (VELMOR_HOME, VELMOR_SERVER, VELMOR_WEB, the display and its drawing settings), and prints
// one line as each of these happens:
//   board_orders N          the board holds the day's N orders (its first search came back)
//   notice_shown            the notice window is up inside the main window
//   notice_loaded OK        its page has loaded (OK 1) or failed to (0), and a second of the
//                           event loop has gone by since, in which the page was drawn
//   main_surface KIND       how the main window's screen window draws: raster or opengl
// It reads commands from its standard input, one a line, and answers each:
//   close_notice            closes the notice window as its close box does: notice_closed
//   ping                    pong (the event loop still runs)
#include "app/program_entry.h"
#include "app/tfrm_main.h"
#include "core/ui/tfrm_login.h"
#include "core/ui/tfrm_web.h"
#include "orders/board/board_model.h"
#include "orders/board/tfrm_jon03.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <unistd.h>

namespace {

void say(const QByteArray& line) {
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Answers the login window the moment it shows.
class LoginAnswer : public QObject {
public:
    LoginAnswer(QString account, QString password) : account_(std::move(account)), password_(std::move(password)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && frm_login && watched == frm_login && !answered_) {
            answered_ = true;
            QTimer::singleShot(0, [this] {
                frm_login->ed_UserId->setText(account_);
                frm_login->cxEdt_Passwd->setText(password_);
                frm_login->btnLoginTck77->click();
            });
        }
        return false;
    }

private:
    QString account_;
    QString password_;
    bool answered_ = false;
};

// Says once that the notice page has loaded, a second later: the page is drawn meanwhile.
class LoadWatch : public QObject {
    Q_OBJECT
public slots:
    void finished(bool ok) {
        if (said_)
            return;
        said_ = true;
        QTimer::singleShot(1000, this, [ok] {
            say(QByteArray("notice_loaded ") + (ok ? "1" : "0"));
            if (frm_Main && frm_Main->windowHandle())
                say(QByteArray("main_surface ") +
                    (frm_Main->windowHandle()->surfaceType() == QSurface::RasterSurface ? "raster" : "opengl"));
        });
    }

private:
    bool said_ = false;
};

// Watches the start-up for the board and the notice page, and says when each has come.
class DeskWatch : public QObject {
public:
    DeskWatch() {
        connect(&poll_, &QTimer::timeout, this, &DeskWatch::look);
        poll_.start(50);
    }

private:
    // The look stops once all is said: the process's CPU is measured after.
    void look() {
        if (!boardSaid_ && frm_JON03 && frm_JON03->boardModel && frm_JON03->boardModel->recordCount() > 0) {
            boardSaid_ = true;
            say("board_orders " + QByteArray::number(frm_JON03->boardModel->recordCount()));
        }
        if (!loadWatched_ && frm_WEB && frm_WEB->WebBrowser1) {
            loadWatched_ = true;
            // The browser widget is the engine's, which this program does not link (linked, the
            // engine would set up its drawing at the start): its signal is taken by name.
            connect(frm_WEB->WebBrowser1, SIGNAL(loadFinished(bool)), &loadWatch_, SLOT(finished(bool)));
        }
        if (!noticeSaid_ && frm_WEB && frm_WEB->isVisible()) {
            noticeSaid_ = true;
            say("notice_shown");
        }
        if (boardSaid_ && noticeSaid_)
            poll_.stop();
    }

    QTimer poll_;
    LoadWatch loadWatch_;
    bool boardSaid_ = false;
    bool loadWatched_ = false;
    bool noticeSaid_ = false;
};

void answer(const QByteArray& command) {
    if (command == "ping") {
        say("pong");
    } else if (command == "close_notice") {
        if (frm_WEB) {
            auto* frame = qobject_cast<QMdiSubWindow*>(frm_WEB->parentWidget());
            frame ? frame->close() : frm_WEB->close();
        }
        QTimer::singleShot(0, [] { say(frm_WEB ? "notice_still_open" : "notice_closed"); });
    }
}

void readCommands() {
    auto* commands = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    QObject::connect(commands, &QSocketNotifier::activated, [commands] {
        static QByteArray pending;
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            commands->setEnabled(false);
            return;
        }
        pending.append(buffer, int(n));
        for (int end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            answer(pending.left(end).trimmed());
            pending.remove(0, end + 1);
        }
    });
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: velmor_logged_in_client ACCOUNT PASSWORD\n");
        return 2;
    }
    const QString account = QString::fromLocal8Bit(argv[1]);
    const QString password = QString::fromLocal8Bit(argv[2]);
    LoginAnswer* login = nullptr;
    return RunProgram(argc, argv, [&] {
        login = new LoginAnswer(account, password);
        qApp->installEventFilter(login);
        new DeskWatch;
        readCommands();
    });
}

#include "logged_in_client.moc"
