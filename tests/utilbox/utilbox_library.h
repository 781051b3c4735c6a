#pragma once
// The real libutilbox.so, loaded by its path through dlopen as a host program loads it,
// with its exports bound by name and its boxes answered through its test seam.
#include "core/text/codepage.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>

struct LibraryBox {
    QString caption;
    QString message;
    int32_t type = 0;
};

class UtilboxLibrary {
public:
    UtilboxLibrary();
    ~UtilboxLibrary();

    // The export of that name as a function pointer of type Fn; fails the test when it is missing.
    template <typename Fn> Fn fn(const char* name) const {
        void* symbol = handle_ ? dlsym(handle_, name) : nullptr;
        EXPECT_NE(symbol, nullptr) << "export missing: " << name;
        return reinterpret_cast<Fn>(symbol);
    }
    bool loaded() const { return handle_ != nullptr; }

    // Boxes the library showed, and the answers the next ones get (1 = OK once the queue is empty).
    QList<LibraryBox> boxes;
    QList<int32_t> answers;
    // Runs inside the next box, as a timer firing while it is open would.
    std::function<void()> insideBox;

private:
    static int32_t respond(void* context, const char* caption, const char* message, int32_t type);
    void* handle_ = nullptr;
};

// The shapes of the exports that several test sources bind.
using Text1 = const char* (*)(const char*);
using Text2 = const char* (*)(const char*, const char*);
using Pad = const char* (*)(const char*, const char*, int32_t);

// Text results are CP949; the tests compare them as text.
inline QString text(const char* bytes) {
    return bytes ? cp949::decode(QByteArray(bytes)) : QString();
}
inline QByteArray bytes(const QString& s) {
    return cp949::encode(s);
}
