// Network exports of libutilbox.so, with the machine's adapters replaced where the answer depends on them.
#include "tests/utilbox/utilbox_library.h"

#include <QFile>
#include <QHostAddress>
#include <QTemporaryDir>
#include <utilbox/utilbox.h>
#include <vector>

namespace {

using Adapters = uint32_t (*)(UtilboxAdapterInfo*, uint32_t*);
using LocalAdapter = const char* (*)();
using SocketError = const char* (*)(int32_t, const char*);
using FixAdapters = void (*)(const char*);

// Tests that depend on the adapters describe them in a string of name=hex pairs separated by
// semicolons, such as "eth0=001122AABBCC;tun0=", where nothing after the equals sign means no
// hardware address.
class NetworkExportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(lib.loaded());
        fixAdapters = lib.fn<FixAdapters>("UtilboxFixAdapters");
    }
    // Runs even when the assertion in SetUp failed, so the pointer may still be null. It also runs
    // before lib is destroyed, while the function is still mapped.
    void TearDown() override {
        if (fixAdapters)
            fixAdapters(nullptr);
    }
    UtilboxLibrary lib;
    FixAdapters fixAdapters = nullptr;
};

TEST_F(NetworkExportsTest, GetIPIsAnIPv4Address) {
    const QString ip = text(lib.fn<Text1>("GetIP")("Local"));
    QHostAddress address;
    ASSERT_TRUE(address.setAddress(ip)) << ip.toStdString();
    EXPECT_EQ(address.protocol(), QAbstractSocket::IPv4Protocol);
    // Asks for the full dotted form on top of a text that parses as an address.
    EXPECT_EQ(ip.count('.'), 3);
}

TEST_F(NetworkExportsTest, AdaptersInfoAsTheSystemCallAnswers) {
    const auto info = lib.fn<Adapters>("GetAdaptersInfo");
    fixAdapters("eth0=001122AABBCC;tun0=");
    // The usual two-step call: a null buffer with length 0 is refused, and length comes back as
    // the bytes needed, here two records.
    uint32_t length = 0;
    EXPECT_EQ(info(nullptr, &length), uint32_t(kUtilboxAdaptersBufferOverflow));
    EXPECT_EQ(length, 2 * sizeof(UtilboxAdapterInfo));
    std::vector<UtilboxAdapterInfo> records(3);
    // Room for one record out of two is refused in the same way, and the variable is overwritten
    // with the full size needed.
    uint32_t small = sizeof(UtilboxAdapterInfo);
    EXPECT_EQ(info(records.data(), &small), uint32_t(kUtilboxAdaptersBufferOverflow));
    EXPECT_EQ(small, length);
    EXPECT_EQ(info(records.data(), &length), uint32_t(kUtilboxAdaptersOk));
    EXPECT_STREQ(records[0].AdapterName, "eth0");
    EXPECT_EQ(records[0].AddressLength, 6u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(records[0].Address), 6),
              QByteArray::fromHex("001122AABBCC"));
    // The records are chained by pointers into the caller's own buffer, so they hold only as long
    // as the vector is neither resized nor destroyed. The last record ends the chain with null.
    EXPECT_EQ(records[0].Next, &records[1]);
    EXPECT_STREQ(records[1].AdapterName, "tun0");
    EXPECT_EQ(records[1].AddressLength, 0u);
    EXPECT_EQ(records[1].Next, nullptr);
    EXPECT_EQ(info(records.data(), nullptr), uint32_t(kUtilboxAdaptersInvalidParameter));

    // An empty description means a machine without adapters, which has its own result code instead
    // of a success with zero records.
    fixAdapters("");
    EXPECT_EQ(info(records.data(), &length), uint32_t(kUtilboxAdaptersNoData));
}

TEST_F(NetworkExportsTest, LocalAdapterByCount) {
    const auto local = lib.fn<LocalAdapter>("GetLocalAdapter");

    // Without an adapter the answer is empty and the user is told in a box.
    fixAdapters("");
    EXPECT_EQ(text(local()), "");
    ASSERT_EQ(lib.boxes.size(), 1);
    EXPECT_EQ(lib.boxes[0].caption, "준비 후 다시 실행하세요");
    EXPECT_EQ(lib.boxes[0].message, "렌카드가 필요합니다");

    lib.boxes.clear();
    // Exactly one adapter is answered without a box, and the lower-case hex comes back in upper
    // case.
    fixAdapters("eth0=001122aabbcc");
    EXPECT_EQ(text(local()), "001122AABBCC");
    EXPECT_TRUE(lib.boxes.isEmpty());

    // More adapters than the two records the routine once had room for still work.
    fixAdapters("tun0=;eth0=001122AABBCC;wlan0=0A0B0C0D0E0F");
    // With several adapters the first one is returned even though it has no hardware address,
    // which is written as twelve zeros. The box lists all three in order.
    EXPECT_EQ(text(local()), "000000000000");
    ASSERT_EQ(lib.boxes.size(), 1);
    EXPECT_EQ(lib.boxes[0].message,
              "렌카드가 3개 검색되었습니다.\r\n\r\nLAN[0] 000000000000\r\nLAN[1] 001122AABBCC\r\n"
              "LAN[2] 0A0B0C0D0E0F\r\n");
}

TEST_F(NetworkExportsTest, SocketErrorTextsAreLogged) {
    QTemporaryDir dir;
    const QByteArray log = QFile::encodeName(dir.filePath("sock.log"));
    const auto describe = lib.fn<SocketError>("GetSocketError");
    // Four numbers have a text of their own; 10059 and 0 fall through to the general text that
    // quotes the number.
    const std::pair<int32_t, QString> cases[] = {
        {10004, "The operation is canceled."},
        {10037, "The operation is completed.No blocking operation is in progress."},
        {10054, "The connection is reset by remote side."},
        {11004, "Valid name, no data record of requested type."},
        {10059, "예외 사항이 발생 하였습니다\r\n오류코드 : 10059"},
        {0, "예외 사항이 발생 하였습니다\r\n오류코드 : 0"},
    };
    for (const auto& [number, description] : cases)
        EXPECT_EQ(text(describe(number, log)), description) << number;

    QFile f(dir.filePath("sock.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString logged = cp949::decode(f.readAll());
    // The search starts at the bracket that closes the time stamp, so the time of the run does not
    // matter. The log holds cp949 bytes and has to be decoded before it is compared.
    EXPECT_TRUE(logged.contains(") 코드 : 10054\r\nThe connection is reset by remote side.\r\n"));
    EXPECT_EQ(logged.count("코드 : "), 6 + 2); // each entry, and the two unknown numbers' own "오류코드 : "
}

} // namespace
