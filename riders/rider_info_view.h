#pragma once
// What the rider card and the rating window share on screen: the rider's head filled from
// one reply row of the rider query, the photo timer, and the pending-message requests of the
// rating windows.
#include "core/link/request.h"
#include "riders/rider_card_rows.h"

class QLabel;
class QObject;
class QLineEdit;
class QTimer;

struct RiderHeadControls {
    QLabel* title;
    QLineEdit* hdName;
    QLineEdit* brName;
    QLineEdit* brTel;
    QLineEdit* workName;
    QLineEdit* tel;
};
void showRiderHead(const RiderHeadControls& head, const RiderInfoTexts& texts);
void clearRiderHead(const RiderHeadControls& head);

// The photo is fetched on a one-shot tick 100 ms after the window shows, so that the window
// never waits for the image server.
QTimer* newRiderPhotoTimer(QObject* owner);

// The rating windows keep one pending message per routine: each failure of a request replaces
// it (no page at all leaves noData), a request the link refused leaves it as it was. The
// cursor waits while the request runs.
ProcResult runWithPendingMessage(ProcCall call, const QString& noData, QString& pending);
// At the end of the routine, a pending message is shown in the error category.
void showPendingMessage(const QString& pending);
