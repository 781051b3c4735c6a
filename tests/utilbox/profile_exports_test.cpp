// INI, registry and log exports of libutilbox.so, called through dlopen.
#include "tests/utilbox/utilbox_library.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using GetString = const char* (*)(const char*, const char*, const char*, const char*);
using SetString = bool (*)(const char*, const char*, const char*, const char*);
using GetInt = int32_t (*)(const char*, const char*, const char*, int32_t);
using SetInt = bool (*)(const char*, const char*, const char*, int32_t);
using GetColor = int32_t (*)(const char*, const char*, const char*, const char*);
using GetReg = const char* (*)(const char*, const char*, bool);
using SetReg = const char* (*)(const char*, const char*, const char*, bool);
using LogFn = void (*)(const char*, const char*);
using CountFn = int32_t (*)(const char*, const char*);
using SizeFn = int32_t (*)(const char*);

// As an unsigned number this is 0x80000005: the high bit marks a system colour and the low byte is
// its index. It is the answer when a colour cannot be read.
constexpr int32_t kWindowColor = -2147483643;

// Each test gets its own library handle and its own temporary folder, which is deleted with the
// fixture, so files do not carry over from one test to the next.
class ProfileExportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(lib.loaded());
        ASSERT_TRUE(dir.isValid());
    }
    QByteArray path(const char* name) const { return QFile::encodeName(dir.filePath(name)); }
    // A failed ASSERT leaves only this helper, not the test that called it; the test then goes on
    // with a file that was not written.
    void write(const char* name, const QByteArray& content) const {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // A file that cannot be opened reads as empty, so a comparison with empty content cannot tell
    // the two apart.
    QByteArray read(const char* name) const {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    UtilboxLibrary lib;
    QTemporaryDir dir;
};

// When the file itself is missing, the caller's defaults are not used: the text is empty, the
// number is 0 rather than 42, and the colour is the window colour rather than red. Writes return
// false and leave no file behind.
TEST_F(ProfileExportsTest, MissingIniFileIsNeverCreated) {
    const QByteArray ini = path("missing.ini");
    EXPECT_EQ(text(lib.fn<GetString>("GetIniString")(ini, "S", "k", "default")), "");
    EXPECT_EQ(lib.fn<GetInt>("GetIniInteger")(ini, "S", "k", 42), 0);
    EXPECT_EQ(lib.fn<GetColor>("GetIniColor")(ini, "S", "k", "clRed"), kWindowColor);
    EXPECT_FALSE(lib.fn<SetString>("SetIniString")(ini, "S", "k", "v"));
    EXPECT_FALSE(lib.fn<SetInt>("SetIniInteger")(ini, "S", "k", 5));
    EXPECT_FALSE(lib.fn<SetString>("SetIniColor")(ini, "S", "k", "clRed"));
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.ini")));
}

TEST_F(ProfileExportsTest, ExistingIniFileReadsAndWrites) {
    // The file starts with a comment line and uses CRLF, so the later comparison of the whole
    // content shows whether a write disturbs anything around the changed value.
    write("app.ini", "; kept\r\n[Main]\r\nName=" + bytes("가맹점") +
                         "\r\nCount=12\r\nBad=x\r\nColor=clRed\r\n"
                         "Hex=$00FF8000\r\nOdd=pinkish\r\n");
    const QByteArray ini = path("app.ini");
    const auto getString = lib.fn<GetString>("GetIniString");
    // Section and key are found regardless of case. The default applies once the file exists but
    // the key does not.
    EXPECT_EQ(text(getString(ini, "main", "NAME", "d")), "가맹점");
    EXPECT_EQ(text(getString(ini, "Main", "None", "d")), "d");

    const auto getInt = lib.fn<GetInt>("GetIniInteger");
    EXPECT_EQ(getInt(ini, "Main", "Count", 7), 12);
    // A value that is no number counts like a missing key and gives the default.
    EXPECT_EQ(getInt(ini, "Main", "Bad", 7), 7);
    EXPECT_EQ(getInt(ini, "Main", "None", 7), 7);

    const auto getColor = lib.fn<GetColor>("GetIniColor");
    // Colours hold red in the lowest byte, so clRed is 0x0000FF and clBlue is 0xFF0000.
    // "$00FF8000" is read as hex in that same order.
    EXPECT_EQ(getColor(ini, "Main", "Color", "clBlue"), 0x0000FF);
    EXPECT_EQ(getColor(ini, "Main", "Hex", "clBlue"), 0xFF8000);
    EXPECT_EQ(getColor(ini, "Main", "None", "clBlue"), 0xFF0000);
    EXPECT_EQ(getColor(ini, "Main", "None", "clBtnFace"), int32_t(0x8000000F));
    // Unlike the integer case, a value that is present but unreadable gives the window colour, not
    // the default that was passed.
    EXPECT_EQ(getColor(ini, "Main", "Odd", "clBlue"), kWindowColor);

    EXPECT_TRUE(lib.fn<SetString>("SetIniString")(ini, "Main", "Name", bytes("본사")));
    EXPECT_TRUE(lib.fn<SetInt>("SetIniInteger")(ini, "New", "Count", -3));
    EXPECT_TRUE(lib.fn<SetString>("SetIniColor")(ini, "Main", "Color", "$000000FF"));
    // Changed values stay on their own lines, the comment and the untouched keys are kept, and the
    // new section goes to the end.
    EXPECT_EQ(read("app.ini"),
              "; kept\r\n[Main]\r\nName=" + bytes("본사") +
                  "\r\nCount=12\r\nBad=x\r\n"
                  "Color=$000000FF\r\nHex=$00FF8000\r\nOdd=pinkish\r\n[New]\r\nCount=-3\r\n");
}

TEST_F(ProfileExportsTest, RegistryValuesLiveInTheLibrarysOwnStore) {
    // Must come before the first registry call, so that the store is made under the temporary
    // folder and not in the settings of the user running the tests.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    const auto getReg = lib.fn<GetReg>("GetRegistry");
    const auto setReg = lib.fn<SetReg>("SetRegistry");
    const char* key = "SOFTWARE\\Velmor\\Store";

    // Without may-create a missing key reads empty and takes no write.
    EXPECT_EQ(text(getReg(key, "Host", false)), "");
    // The answer is empty for this refused write and also for the first stored one below, so only
    // the read that follows each of them shows which happened.
    EXPECT_EQ(text(setReg(key, "Host", "10.0.0.1", false)), "");
    EXPECT_EQ(text(getReg(key, "Host", false)), "");

    EXPECT_EQ(text(setReg(key, "Host", "10.0.0.1", true)), "");
    // Key path and value name are both found in lower case.
    EXPECT_EQ(text(getReg("software\\velmor\\store", "host", false)), "10.0.0.1");
    // Once the key exists, a write without may-create stores the value given.
    setReg(key, "Name", bytes("벨모르"), false);
    EXPECT_EQ(text(getReg(key, "Name", false)), "벨모르");

    // Reading with may-create makes the key.
    EXPECT_EQ(text(getReg("SOFTWARE\\Other", "x", true)), "");
    setReg("SOFTWARE\\Other", "x", "1", false);
    EXPECT_EQ(text(getReg("SOFTWARE\\Other", "x", false)), "1");

    EXPECT_TRUE(QFile::exists(dir.filePath("utilbox/HKEY_LOCAL_MACHINE.ini")));
    // The environment belongs to the whole process, so it is cleared for the tests that run after
    // this one.
    qunsetenv("XDG_CONFIG_HOME");
}

TEST_F(ProfileExportsTest, LogLinesCountsAndSizes) {
    // The machine is held at 2030 while the library's clock is set to 2024, so a stamp of 2024
    // proves that the log uses the set clock. Holding the time also lets the stamp be compared to
    // the second.
    lib.fn<void (*)(int64_t)>("UtilboxFixMachineTime")(
        QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch());
    lib.fn<void (*)(const char*)>("SetDateTime")("20240315083005");
    // SetDateTime is given a time nine hours ahead of UTC: 08:30:05 on the 15th is 23:30:05 UTC on
    // the 14th. The stamp is then written in the zone of the machine running the test.
    const QString stamp = QDateTime(QDate(2024, 3, 14), QTime(23, 30, 5), Qt::UTC)
                              .toLocalTime()
                              .toString("yyyy-MM-dd HH:mm:ss");

    const QByteArray log = path("util.log");
    lib.fn<LogFn>("Log")(bytes("접속 실패"), log);
    lib.fn<LogFn>("Log_F")("second", log);
    EXPECT_EQ(read("util.log"), "(" + stamp.toLatin1() + ") " + bytes("접속 실패") + "\r\n(" +
                                    stamp.toLatin1() + ") second\r\n");
    // A log that cannot be opened is skipped quietly.
    lib.fn<LogFn>("Log")("x", path("no/such/folder/util.log"));

    const auto count = lib.fn<CountFn>("Log_Cnt");
    // The first argument has no effect on the count: a text, null and an empty string are passed
    // in turn.
    EXPECT_EQ(count("ignored", log), 2);
    EXPECT_EQ(count(nullptr, path("none.log")), 0);
    // CRLF, LF and a lone CR each end one line, and a last line without an ending still counts.
    // "a\rb\r\n\r\n" is therefore a, b and one empty line, which makes 3.
    const std::pair<QByteArray, int> counts[] = {
        {"", 0}, {"a", 1}, {"a\r\nb", 2}, {"a\nb\n", 2}, {"a\rb\r\n\r\n", 3}, {"\n\n", 2}};
    for (const auto& [content, lines] : counts) {
        write("count.txt", content);
        EXPECT_EQ(count("", path("count.txt")), lines) << content.toStdString();
    }

    const auto size = lib.fn<SizeFn>("GetFileSize");
    EXPECT_EQ(size(log), read("util.log").size());
    // -1 marks a missing file and keeps it apart from an empty one, which is 0.
    EXPECT_EQ(size(path("none.log")), -1);
    write("empty.txt", "");
    EXPECT_EQ(size(path("empty.txt")), 0);
}

} // namespace
