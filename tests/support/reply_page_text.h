#pragma once
// One reply page as the server sends it, for tests that stand in for the link.
#include <QString>
#include <QStringList>

// A single page (CurPage 1, HasMore N) with the return code, its message and the rows.
QString replyPageText(const QString& code, const QStringList& rows, const QString& message = QString());
