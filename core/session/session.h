#pragma once
// What happens to the session, as signals that windows connect to: the login, the link,
// the master data, the branch selection and the program's end. Core emits; windows listen.
#include <QObject>
#include <QString>

class Session : public QObject {
    Q_OBJECT
public:
    // Steps of the start-up download whose tables were just filled again.
    enum MasterStep { kBranchStep = 1, kRiderStep = 2, kGroupStep = 3, kGoodsStep = 4, kStoreStep = 7 };

signals:
    // The first accepted login reply of this run filled the user, selection and rights.
    void loggedIn();
    // The server refused the login with this message.
    void loginRefused(const QString& message);
    // Rebuilt menu rights were stored on the server under this version.
    void menuVersionStored(const QString& menuVer);
    // A request is about to go out on the link.
    void requestStarting();
    // The link is gone for good (maintenance, or reconnects given up): whatever sends on a
    // timer stops.
    void linkLost();
    // The link was lost and is connected again.
    void linkBack();
    // The main window's malformed-reply notice is about to show: its poll stops and the
    // board goes back to manual refresh.
    void mainMalformedReply();
    // A download of the master data starts; windows built on the old tables close.
    void downloadStarting();
    // One step of the download filled its tables again.
    void masterDataReloaded(int step);
    // g_SelBrNo follows a clicked branch.
    void branchSelected();
    // The user closes the program and is about to log out: whatever sends on a timer stops
    // first, so no request meets the logged-out session.
    void loggingOut();
    // The close sequence runs: windows stop their timers and devices.
    void programClosing();
};

// The one session of the program.
Session& session();
