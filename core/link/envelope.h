#pragma once
// The XML envelope every request travels in, and the routines that read reply pages.
#include "core/session/velmor_error.h"
#include <QString>
#include <QStringList>

namespace pugi {
class xml_document;
}

// Field separator of request parameters and reply columns (A6 A2 in CP949).
inline const QString kFieldSep = QStringLiteral("\u2502");

QString BuildRequestEnvelope();   // five "%s": service name, service id, value, paging, proc call
QString BuildAcceptEnvelope();    // eleven "%s": service name, service id, then the nine Accept attributes
// Replaces each "%s" of the template by the next argument, in order.
QString FillTemplate(const QString& tmpl, const QStringList& args);
// The request envelope filled as every procedure call sends it.
QString BuildProcRequest(const QString& escapedValue, int pageSize, const QString& procName, int placeholders);

QString MakePlaceholders(int count);
QString XmlEscape(const QString& text);
QString XmlUnescape(const QString& text);

// Thrown where the reply lacks the element or attribute a reader needs.
class XmlReadError : public VelmorError {
public:
    using VelmorError::VelmorError;
};

QString GetDocReturnCode(const pugi::xml_document& doc);   // throws XmlReadError
QString GetXmlErrorCode(const QString& replyText);
QString GetXmlServiceID(const QString& text);               // throws XmlReadError

QStringList SplitText(const QString& delimiter, const QString& text);
void SplitTextInto(const QString& delimiter, const QString& text, QStringList& list);

// Parses a page held as QString; false when it is not well-formed XML.
bool ParseXmlPage(const QString& page, pugi::xml_document& doc);
