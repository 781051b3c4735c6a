// Preloaded into a stand-in (LD_PRELOAD) by a test: a thread that hands work to another thread's
// event loop through QMetaObject::invokeMethod lets go of what it handed over only
// VELMOR_LATE_RELEASE_MS after the other thread got it, as a thread the system deschedules right
// after it posted does on a loaded machine. Whatever the handed function holds is then let go of
// by the posting thread, after the receiving thread has run it and let go of its own share.
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <cstdlib>
#include <dlfcn.h>

namespace {

using InvokeMethodImpl = bool (*)(QObject*, QtPrivate::QSlotObjectBase*, Qt::ConnectionType, void*);

InvokeMethodImpl qtInvokeMethodImpl() {
    static const auto real = reinterpret_cast<InvokeMethodImpl>(
        ::dlsym(RTLD_NEXT, "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv"));
    return real;
}

unsigned long lateMs() {
    static const unsigned long ms = [] {
        const char* text = std::getenv("VELMOR_LATE_RELEASE_MS");
        return text ? std::strtoul(text, nullptr, 10) : 0ul;
    }();
    return ms;
}

} // namespace

bool QMetaObject::invokeMethodImpl(QObject* object, QtPrivate::QSlotObjectBase* slot, Qt::ConnectionType type,
                                   void* ret) {
    const bool handedOver = type == Qt::QueuedConnection && object && object->thread() != QThread::currentThread();
    if (!handedOver || lateMs() == 0)
        return qtInvokeMethodImpl()(object, slot, type, ret);
    // The share Qt lets go of as it returns is this one's, taken again after the wait.
    slot->ref();
    const bool posted = qtInvokeMethodImpl()(object, slot, type, ret);
    QThread::msleep(lateMs());
    slot->destroyIfLastRef();
    return posted;
}
