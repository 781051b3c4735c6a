#pragma once
// The two control pages of the web server's map, as the start-arrival and riders' map windows
// post them: their addresses and form bodies. Every value is UTF-8 and percent-encoded, so an
// "&" or "=" inside a code cannot start a field of its own.
#include <QByteArray>
#include <QSize>
#include <QString>
#include <QUrl>

// Who asks: the user's distributor, branch, call-centre branch and level codes.
struct MapPageUser {
    QString hdCode;
    QString brCode;
    QString callBrCode;
    QString levelCode;
};

// The user record's codes.
MapPageUser MapPageUserOfSession();

// "programs/map/orderView.asp": one order's start and arrival.
QUrl OrderViewUrl();
// "sHdCode=..&sBrCode=..&sCallBrCode=..&sUsrLevelCd=..&iOrdNo=..&iWidth=..&iHeight=..".
QByteArray OrderViewBody(const MapPageUser& user, const QString& orderNo, const QSize& window);

// "programs/map/driverView.asp": where the riders are.
QUrl DriverViewUrl();
// "sHdCode=..&sBrCode=..&sCallBrCode=..&sUsrLevelCd=..&iWidth=..&iHeight=..".
QByteArray DriverViewBody(const MapPageUser& user, const QSize& window);
