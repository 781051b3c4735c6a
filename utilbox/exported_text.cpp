#include "utilbox/exported_text.h"

#include "core/text/codepage.h"

namespace utilbox {

namespace {
// One buffer for the whole library, as hosts call it from one thread. Not thread_local:
// a thread_local with a destructor would pin the library in memory, and the host
// releases it after every call.
QByteArray g_result;
} // namespace

QByteArray argBytes(const char* bytes) {
    return bytes ? QByteArray(bytes) : QByteArray();
}

QString argText(const char* bytes) {
    return cp949::decode(argBytes(bytes));
}

const char* resultBytes(const QByteArray& bytes) {
    // The arguments may point into the previous result, so it is replaced only now.
    g_result = bytes;
    g_result.detach();
    return g_result.constData();
}

QString trimmedOfControls(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text.at(begin)))
        ++begin;
    while (end > begin && isBlankOrControl(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

const char* resultText(const QString& text) {
    return resultBytes(cp949::encode(text));
}

} // namespace utilbox
