// The cipher exports of libutilbox.so: round trip, bounds, and its constants as settings.
#include "tests/utilbox/utilbox_library.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class CipherExportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(lib.loaded());
        ASSERT_TRUE(config.isValid());
        // Points the settings folder at an empty temporary one before the first cipher call, so a
        // utilbox.ini of the user running the tests cannot change the results.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        encrypt = lib.fn<Text1>("Encryption");
        decrypt = lib.fn<Text1>("Decryption");
    }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }
    QByteArray roundTrip(const QByteArray& plain) {
        // The hex is copied before decrypt() runs, so the round trip does not depend on how long
        // the library keeps the text it returned.
        const QByteArray hex = encrypt(plain.constData());
        return decrypt(hex.constData());
    }
    // A failed assertion here ends only this helper, not the calling test. The file is closed on
    // return, so the next cipher call finds it complete.
    void writeSettings(const QByteArray& ini) {
        ASSERT_TRUE(QDir().mkpath(config.filePath("utilbox")));
        QFile f(config.filePath("utilbox/utilbox.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }
    UtilboxLibrary lib;
    QTemporaryDir config;
    Text1 encrypt = nullptr;
    Text1 decrypt = nullptr;
};

TEST_F(CipherExportsTest, RoundTripAndUpperCaseHex) {
    for (const QByteArray& plain : {QByteArray("A"), QByteArray("velmor-store 9992"),
                                    bytes("가맹점 비밀번호"), QByteArray(255, 'x'), QByteArray()}) {
        const QByteArray hex = encrypt(plain.constData());
        // Two hex digits stand for each byte, and an empty text stays empty.
        EXPECT_EQ(hex.size(), plain.size() * 2);
        EXPECT_EQ(hex, hex.toUpper());
        EXPECT_EQ(roundTrip(plain), plain);
    }
    // Each byte depends on the ones before it.
    EXPECT_NE(QByteArray(encrypt("AA")).mid(2), QByteArray(encrypt("A")));
}

TEST_F(CipherExportsTest, InputBounds) {
    // The limit is 255 bytes, or 510 hex digits; longer input gives an empty text instead of a
    // shortened one, in both directions.
    EXPECT_STREQ(encrypt(QByteArray(256, 'x').constData()), "");
    const QByteArray longest = encrypt(QByteArray(255, 'x').constData());
    EXPECT_EQ(longest.size(), 510);
    EXPECT_STREQ(decrypt((longest + "00").constData()), ""); // 512 digits
    EXPECT_STREQ(decrypt("ABC"), "");
    EXPECT_STREQ(decrypt("ZZ"), "");
    EXPECT_STREQ(decrypt(nullptr), "");
    EXPECT_STREQ(decrypt("ab"), QByteArray(decrypt("AB")).constData()); // lower-case hex reads too
}

TEST_F(CipherExportsTest, ConstantsComeFromTheSettings) {
    // Encrypting once before the file exists shows that settings written later still take effect
    // in the loaded library.
    const QByteArray withDefaults = encrypt("AB");
    // Start 0x0100, multiplier 1, addend 0: each byte is xored with 1 while the key stays below 0x200.
    writeSettings("[Cipher]\r\nStartKey=256\r\nMultiplier=1\r\nAddend=0\r\n");
    // "A" is 0x41 and becomes 0x40, "B" is 0x42 and becomes 0x43.
    EXPECT_STREQ(encrypt("AB"), "4043");
    EXPECT_STREQ(decrypt("4043"), "AB");
    EXPECT_NE(withDefaults, QByteArray("4043"));
    // Only the round trip is checked for these constants, not a fixed cipher text.
    writeSettings("[Cipher]\r\nStartKey=$FFFF\r\nMultiplier=40503\r\nAddend=12345\r\n");
    EXPECT_EQ(roundTrip(bytes("설정으로 바뀐 열쇠")), bytes("설정으로 바뀐 열쇠"));
}

} // namespace
