#pragma once
// The notice pages of the web stand-in.
#include <QString>

QString noticeLoginPage();
QString noticeLoginFailedPage();
QString noticeListPage(const QString& userId);
QString noticeNotFoundPage();
