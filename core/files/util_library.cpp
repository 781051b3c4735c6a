#include "core/files/util_library.h"

#include "core/text/codepage.h"

#include <QLibrary>

namespace {

// Binds the export, lets call() run it and copy its text, then releases the library;
// the text points into the library's memory and dies with it.
template <typename Fn, typename Call>
QString callExport(const QString& libraryPath, const char* name, Call call) {
    QLibrary library(libraryPath);
    if (!library.load())
        return QString();
    QString copied;
    if (auto fn = reinterpret_cast<Fn>(library.resolve(name))) {
        const char* text = call(fn);
        copied = text ? cp949::decode(QByteArray(text)) : QString();
    }
    library.unload();
    return copied;
}

} // namespace

QString CallGetIP(const QString& libraryPath) {
    using GetIPFn = const char* (*)(const char*);
    return callExport<GetIPFn>(libraryPath, "GetIP", [](GetIPFn fn) { return fn("Local"); });
}

bool CallNumericCheck(const QString& libraryPath, const QString& label, const QString& value) {
    using NumericCheckFn = const char* (*)(const char*, const char*);
    const QByteArray labelBytes = cp949::encode(label);
    const QByteArray valueBytes = cp949::encode(value);
    const QString answer = callExport<NumericCheckFn>(libraryPath, "NumericCheck", [&](NumericCheckFn fn) {
        return fn(labelBytes.constData(), valueBytes.constData());
    });
    return answer.toUpper() == QLatin1String("TRUE");
}
