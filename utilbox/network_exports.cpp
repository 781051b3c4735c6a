// Network routines of the utility library: the host's address, its adapters, WinSock texts.
#include "utilbox/utilbox.h"

#include "core/text/codepage.h"
#include "core/files/network_adapters.h"
#include "utilbox/box_seam.h"
#include "utilbox/exported_text.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QHostInfo>
#include <QMutex>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

using namespace utilbox;

namespace {

const char* const kFallbackAddress = "127.0.0.1";

struct SocketError {
    int32_t number;
    const char* text;
};

// The size must match the number of rows: a spare row would have number 0 and a null text, which
// socketErrorText would then find for 0.
constexpr std::array<SocketError, 36> kSocketErrors{{
    {10004, "The operation is canceled."},
    {10013, "The requested address is a broadcast address, but flag is not set."},
    {10014, "Invalid argument."},
    {10022, "Socket not bound, invalid address or listen is not invoked prior to accept."},
    {10024, "No more file descriptors are available, accept queue is empty."},
    {10035, "Socket is non - blocking and the specified operation will block."},
    {10036, "A blocking Winsock operation is in progress."},
    {10037, "The operation is completed.No blocking operation is in progress."},
    {10038, "The descriptor is not a socket."},
    {10039, "Destination address is required."},
    {10040, "The datagram is too large to fit into the buffer and is truncated."},
    {10041, "The specified port is the wrong type for this socket."},
    {10042, "Option unknown, or unsupported."},
    {10043, "The specified port is not supported."},
    {10044, "Socket type not supported in this address family."},
    {10045, "Socket is not a type that supports connection oriented service."},
    {10047, "Address Family is not supported."},
    {10048, "Address in use."},
    {10049, "Address is not available from the local machine."},
    {10050, "Network subsystem failed."},
    {10051, "The network cannot be reached from this host at this time."},
    {10052, "Connection has timed out when SO_KEEPALIVE is set."},
    {10053, "Connection is aborted due to timeout or other failure."},
    {10054, "The connection is reset by remote side."},
    {10055, "No buffer space is available."},
    {10056, "Socket is already connected."},
    {10057, "Socket is not connected."},
    {10058, "Socket has been shut down."},
    {10060, "The attempt to connect timed out."},
    {10061, "Connection is forcefully rejected."},
    {10201, "Socket already created for this object."},
    {10202, "Socket has not been created for this object."},
    {11001, "Authoritative answer: Host not found."},
    {11002, "Non - Authoritative answer: Host not found."},
    {11003, "Non - recoverable errors."},
    {11004, "Valid name, no data record of requested type."},
}};

QMutex g_fixedMutex;
// An empty list differs from no list: it stands for a machine without adapters, while no value
// means the real ones are asked for.
std::optional<QList<NetworkAdapter>> g_fixedAdapters;

QList<NetworkAdapter> adapters() {
    {
        // The lock covers just the copy of the fixed list, so the query of the real adapters runs
        // without it.
        QMutexLocker lock(&g_fixedMutex);
        if (g_fixedAdapters)
            return *g_fixedAdapters;
    }
    return networkAdapters();
}

// Copies text into a fixed field, always leaving its terminating NUL.
template <size_t N> void copyField(char (&field)[N], const QByteArray& text) {
    // At most N - 1 bytes are written and no NUL is added; the terminator is the zero that
    // fillRecord put there beforehand.
    std::memcpy(field, text.constData(), std::min(size_t(text.size()), N - 1));
}

void fillRecord(UtilboxAdapterInfo& record, const NetworkAdapter& adapter, uint32_t index) {
    // Zeroing comes first, as the later copies rely on it for their terminators and for the unused
    // bytes of the address.
    std::memset(&record, 0, sizeof record);
    record.Index = index;
    copyField(record.AdapterName, adapter.name.toUtf8());
    copyField(record.Description, adapter.name.toUtf8());
    record.AddressLength =
        uint32_t(std::min<qsizetype>(adapter.hardwareAddress.size(), sizeof record.Address));
    std::memcpy(record.Address, adapter.hardwareAddress.constData(), record.AddressLength);
    copyField(record.IpAddress, adapter.ipv4Address.toLatin1());
}

// Two upper-case digits per byte, without separators: the bytes 0A 1B give "0A1B". An adapter
// without a hardware address gives twelve zeros.
QString hardwareText(const UtilboxAdapterInfo& record) {
    if (record.AddressLength == 0)
        return QStringLiteral("000000000000");
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(record.Address), int(record.AddressLength))
            .toHex()
            .toUpper());
}

QString socketErrorText(int32_t number) {
    for (const SocketError& e : kSocketErrors)
        if (e.number == number)
            return QLatin1String(e.text);
    return QStringLiteral("예외 사항이 발생 하였습니다\r\n오류코드 : ") + QString::number(number);
}

} // namespace

extern "C" {

// With several IPv4 addresses the last one listed wins. The lookup of the host's own name blocks
// until it is answered, and the loopback address is returned if it yields no IPv4 address.
const char* GetIP(const char* /*unused*/) {
    QString last;
    for (const QHostAddress& address : QHostInfo::fromName(QHostInfo::localHostName()).addresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            last = address.toString();
    return last.isEmpty() ? resultBytes(kFallbackAddress) : resultText(last);
}

// Works in two calls: a null or too small buffer stores the needed byte count in length and
// reports overflow, then a large enough buffer is filled. Without adapters length is left as it
// was, so callers must set it beforehand.
uint32_t GetAdaptersInfo(UtilboxAdapterInfo* buffer, uint32_t* length) {
    if (!length)
        return kUtilboxAdaptersInvalidParameter;
    const QList<NetworkAdapter> list = adapters();
    if (list.isEmpty())
        return kUtilboxAdaptersNoData;
    const size_t needed = size_t(list.size()) * sizeof(UtilboxAdapterInfo);
    if (!buffer || *length < needed) {
        *length = uint32_t(needed);
        return kUtilboxAdaptersBufferOverflow;
    }
    for (qsizetype i = 0; i < list.size(); ++i) {
        fillRecord(buffer[i], list[i], uint32_t(i + 1));
        // The links point into the caller's own buffer, so the records can't be moved or copied
        // elsewhere without setting Next again.
        buffer[i].Next = i + 1 < list.size() ? &buffer[i + 1] : nullptr;
    }
    return kUtilboxAdaptersOk;
}

const char* GetLocalAdapter(void) {
    // Asked for the size first, so any number of adapters fits.
    uint32_t length = 0;
    uint32_t result = GetAdaptersInfo(nullptr, &length);
    // The extra record keeps the buffer non-empty when length is 0 and leaves room for one adapter
    // appearing between the two calls. Two adapters give three records.
    std::vector<UtilboxAdapterInfo> records(length / sizeof(UtilboxAdapterInfo) + 1);
    if (result == kUtilboxAdaptersBufferOverflow) {
        length = uint32_t(records.size() * sizeof(UtilboxAdapterInfo));
        result = GetAdaptersInfo(records.data(), &length);
    }
    // Also reached when more adapters turned up than the spare record can hold, as the second call
    // then overflows again.
    if (result != kUtilboxAdaptersOk) {
        showBox(mainWindow(), QStringLiteral("준비 후 다시 실행하세요"),
                QStringLiteral("렌카드가 필요합니다"), kBoxOk);
        return resultBytes(QByteArray());
    }
    QStringList addresses;
    // Follows Next rather than the vector's size, because the spare record at the end is normally
    // unfilled.
    for (const UtilboxAdapterInfo* r = records.data(); r; r = r->Next)
        addresses.append(hardwareText(*r));
    if (addresses.size() > 1) {
        QString message = QStringLiteral("렌카드가 ") + QString::number(addresses.size()) +
                          QStringLiteral("개 검색되었습니다.\r\n\r\n");
        for (qsizetype i = 0; i < addresses.size(); ++i)
            message += QStringLiteral("LAN[") + QString::number(i) + QStringLiteral("] ") + addresses[i] +
                       QStringLiteral("\r\n");
        showBox(mainWindow(), QCoreApplication::applicationName(), message, kBoxOk);
    }
    // The box above lists all addresses but the first is always the result. It exists, since an Ok
    // result means at least one record.
    return resultText(addresses.front());
}

// Logs the number and its description as one entry of two lines, then returns the description
// alone. The result buffer is replaced last, so logPath may still point into an earlier result.
const char* GetSocketError(int32_t number, const char* logPath) {
    const QString description = socketErrorText(number);
    const QByteArray entry = cp949::encode(QStringLiteral("코드 : ") + QString::number(number) +
                                           QStringLiteral("\r\n") + description);
    Log(entry.constData(), logPath);
    return resultText(description);
}

// Takes entries such as "eth0=0A1B2C3D4E5F;eth1=001122334455": the name stands before the first
// '=', the hex address after it. Null brings back the machine's own adapters.
void UtilboxFixAdapters(const char* fixed) {
    QMutexLocker lock(&g_fixedMutex);
    if (!fixed) {
        g_fixedAdapters.reset();
        return;
    }
    QList<NetworkAdapter> list;
    // Empty parts are skipped, so an empty text fixes an empty list and GetAdaptersInfo reports no
    // data.
    for (const QString& entry : QString::fromLatin1(fixed).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        const QByteArray hex = entry.section(QLatin1Char('='), 1).toLatin1();
        // fromHex skips characters that are not hex digits, so "0A:1B" also works. Fixed adapters
        // have no IPv4 address.
        list.append({name, QByteArray::fromHex(hex), QString()});
    }
    g_fixedAdapters = list;
}

} // extern "C"
