#pragma once
// How the message viewer turns a message body from the server into lines.
#include <QString>

// "<br>", "&#13;&#10;", CR LF and LF each become one line break of the memo ("\n"); the
// five XML entities are decoded in one pass, so a body the server escaped twice keeps one level.
QString MessageBodyText(const QString& content);
