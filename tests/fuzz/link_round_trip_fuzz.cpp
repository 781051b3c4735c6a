// A request's values through the envelope and the frame and back, as the server reads them:
// every value arrives as it was sent, line breaks and tabs included.
#include "core/link/envelope.h"
#include "core/link/frame.h"
#include "tests/fuzz/fuzz_input.h"

#include <cstdlib>
#include <pugixml.hpp>

namespace {

// What XML 1.0 can carry at all.
bool xmlText(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF || c.isSurrogate())
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString value = QString::fromUtf8(fuzzBytes(data, size));
    if (!xmlText(value))
        return 0;
    const QString request = BuildProcRequest(XmlEscape(value), 500, QStringLiteral("SP_FUZZ"), 1);
    const QByteArray frame = BuildRequestFrame(request, false);
    if (frame.isEmpty())
        return 0;   // longer than a frame can say
    FrameReader reader;
    reader.append(frame);
    QByteArray payload;
    if (!reader.takeFrame(payload))
        std::abort();
    pugi::xml_document doc;
    if (!doc.load_buffer(payload.constData(), size_t(payload.size()), pugi::parse_default, pugi::encoding_utf8))
        std::abort();
    const QString arrived =
        QString::fromUtf8(doc.child("Mirelo").child("Service").child("Data").attribute("Value").value());
    if (arrived != value)
        std::abort();
    if (XmlUnescape(XmlEscape(value)) != value && !value.contains(QLatin1Char('&')))
        std::abort();
    return 0;
}
