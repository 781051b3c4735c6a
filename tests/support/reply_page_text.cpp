/*
 * Builds the XML text of a one-page reply from a return code, a message and the rows.
 */
#include "tests/support/reply_page_text.h"

QString replyPageText(const QString& code, const QStringList& rows, const QString& message) {
    // Values go in as given, so callers pass text already escaped for XML attributes.
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Mirelo><Service Name=\"Proc\" "
                                 "ID=\"CProc\"><Return Code=\"%1\" Message=\"%2\"/><Data CurPage=\"1\" "
                                 "HasMore=\"N\" TotalPage=\"1\">")
                      .arg(code, message);
    for (const QString& r : rows)
        xml += QStringLiteral("<List Value=\"") + r + QStringLiteral("\"/>");
    return xml + QStringLiteral("</Data></Service></Mirelo>");
}
