#pragma once
// The map's control pages of the web stand-in: without a map behind them, they show the form
// they were posted, field by field, so the windows that open them can be checked by eye.
#include <QByteArray>
#include <QString>

// The page of "orderView.asp" or "driverView.asp": the title and a table of the posted fields.
QString mapEchoPage(const QString& title, const QByteArray& body);
