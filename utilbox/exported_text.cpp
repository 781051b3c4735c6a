#include "utilbox/exported_text.h"

#include "core/codepage.h"

namespace utilbox {

namespace {
thread_local QByteArray t_result;
} // namespace

QByteArray argBytes(const char* bytes) {
    return bytes ? QByteArray(bytes) : QByteArray();
}

QString argText(const char* bytes) {
    return cp949::decode(argBytes(bytes));
}

const char* resultBytes(const QByteArray& bytes) {
    // The arguments may point into the previous result, so it is replaced only now.
    t_result = bytes;
    t_result.detach();
    return t_result.constData();
}

const char* resultText(const QString& text) {
    return resultBytes(cp949::encode(text));
}

} // namespace utilbox
