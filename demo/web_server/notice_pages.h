#pragma once
// The notice pages of the web stand-in.
#include <QString>

QString noticeLoginPage();
QString noticeLoginFailedPage();
QString noticeListPage(const QString& userId);
QString noticeNotFoundPage();
// The stand-in of a card-sales portal ("card_sales", "koces", "ksnet"); empty for another name.
QString portalPage(const QString& name);
