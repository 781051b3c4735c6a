// The INI file: Windows profile reads, writes that keep the rest of the file, CP949 on disk.
#include "core/text/codepage.h"
#include "core/settings/ini_batch.h"
#include "core/settings/ini_file.h"
#include "core/settings/ini_reading.h"
#include "core/settings/ini_routines.h"
#include "core/text/vcl_color.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path(const QString& name = QStringLiteral("test.ini")) const { return dir.filePath(name); }
    void writeRaw(const QByteArray& bytes, const QString& name = QStringLiteral("test.ini")) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readRaw(const QString& name = QStringLiteral("test.ini")) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A settings file as people edit it: comments, blank lines, odd spacing, Hangul.
    QByteArray sample() const {
        return "; settings\r\n"
               "orphan=1\r\n"
               "[LOGIN]\r\n"
               "ID=counsel01\r\n"
               "  Name  =  " +
               cp949::encode("홍길동") +
               "  \r\n"
               "Quoted=\" spaced \"\r\n"
               "\r\n"
               "; print settings follow\r\n"
               "[Print]\r\n"
               "Use=y\r\n"
               "Port=3\r\n"
               "Hex=$1F\r\n"
               "Bad=abc\r\n"
               "[login]\r\n"
               "ID=shadowed\r\n";
    }

    QTemporaryDir dir;
};

TEST_F(IniFileTest, ReadsLikeTheProfileFunctions) {
    writeRaw(sample());
    const IniFile ini(path());
    struct Case {
        QString section, key, expected;
    };
    const Case cases[] = {
        {"LOGIN", "ID", "counsel01"},
        {"login", "id", "counsel01"},    // case-insensitive; the first of
                                         // duplicate sections wins
        {"LOGIN", "name", "홍길동"},     // trimmed, CP949 decoded
        {"LOGIN", "Quoted", " spaced "}, // one pair of quotes dropped
        {"PRINT", "USE", "y"},
        {"LOGIN", "Missing", "default"},
        {"NoSuch", "ID", "default"},
        {"", "orphan", "default"}, // keys before any section belong to none
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "default"), c.expected) << c.key.toStdString();
}

TEST_F(IniFileTest, IntegersAndBooleans) {
    writeRaw(sample());
    const IniFile ini(path());
    EXPECT_EQ(ini.ReadInteger("Print", "Port", 9), 3);
    EXPECT_EQ(ini.ReadInteger("Print", "Hex", 9), 31);
    EXPECT_EQ(ini.ReadInteger("Print", "Bad", 9), 9);
    EXPECT_EQ(ini.ReadInteger("Print", "None", -4), -4);
    EXPECT_TRUE(ini.ReadBool("Print", "Port", false));
    EXPECT_FALSE(ini.ReadBool("Print", "Bad", false));
    EXPECT_TRUE(ini.ReadBool("Print", "None", true));
}

TEST_F(IniFileTest, MissingFileReadsDefaultsAndWriteCreatesIt) {
    IniFile ini(path("new.ini"));
    EXPECT_FALSE(ini.fileExists());
    EXPECT_EQ(ini.ReadString("A", "k", "d"), "d");
    EXPECT_EQ(ini.ReadInteger("A", "k", 7), 7);
    EXPECT_FALSE(ini.SectionExists("A"));
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    ASSERT_TRUE(ini.WriteString("A", "k", "v"));
    ASSERT_TRUE(ini.WriteInteger("B", "n", -12));
    EXPECT_EQ(readRaw("new.ini"), QByteArray("[A]\r\nk=v\r\n[B]\r\nn=-12\r\n"));

    IniFile nowhere(dir.filePath("no/such/folder/x.ini"));
    EXPECT_FALSE(nowhere.WriteString("A", "k", "v"));
}

TEST_F(IniFileTest, WriteTouchesOnlyItsOwnLine) {
    writeRaw(sample());
    IniFile ini(path());
    ASSERT_TRUE(ini.WriteString("print", "PORT", "4"));
    QByteArray expected = sample();
    expected.replace("Port=3\r\n", "Port=4\r\n");
    EXPECT_EQ(readRaw(), expected);

    // A new key goes after the section's last key, before its blank line and the comment.
    ASSERT_TRUE(ini.WriteString("LOGIN", "Pass", "비밀"));
    expected.replace("Quoted=\" spaced \"\r\n",
                     "Quoted=\" spaced \"\r\nPass=" + cp949::encode("비밀") + "\r\n");
    EXPECT_EQ(readRaw(), expected);

    // A new section goes at the end.
    ASSERT_TRUE(ini.WriteBool("ALARM", "USE1", true));
    expected += "[ALARM]\r\nUSE1=1\r\n";
    EXPECT_EQ(readRaw(), expected);
    EXPECT_TRUE(ini.ReadBool("alarm", "use1", false));
}

TEST_F(IniFileTest, KeepsLineBreaksAndAMissingLastBreak) {
    writeRaw("[A]\nk=1\n\n[B]\nm=2");
    IniFile ini(path());
    ASSERT_TRUE(ini.WriteString("A", "k", "5"));
    ASSERT_TRUE(ini.WriteString("B", "n", "3"));
    EXPECT_EQ(readRaw(), QByteArray("[A]\nk=5\n\n[B]\nm=2\nn=3"));

    writeRaw("[A]\r\nk=1");
    ASSERT_TRUE(ini.WriteString("A", "m", "2"));
    EXPECT_EQ(readRaw(), QByteArray("[A]\r\nk=1\r\nm=2"));
}

TEST_F(IniFileTest, BytesThatAreNoCharacterStayAsTheyWere) {
    // A lead byte without its second byte, then a line break; one line ends in LF alone.
    const QByteArray broken = "[A]\r\nk=\x81\r\nm=2\n\xFF\xFF=\x82\r\n[B]\r\nn=1\r\n";
    writeRaw(broken);
    IniFile ini(path());
    EXPECT_EQ(ini.ReadString("A", "m", ""), "2");
    EXPECT_EQ(ini.ReadString("B", "n", ""), "1");
    ASSERT_TRUE(ini.WriteString("B", "n", "3"));
    QByteArray expected = broken;
    expected.replace("n=1", "n=3");
    EXPECT_EQ(readRaw(), expected);
}

TEST_F(IniFileTest, AValueKeepsOnlyItsFirstLine) {
    writeRaw("[A]\r\nk=1\r\n");
    IniFile ini(path());
    ASSERT_TRUE(ini.WriteString("A", "k", "first\r\n[B]\r\nx=y"));
    EXPECT_EQ(readRaw(), QByteArray("[A]\r\nk=first\r\n"));
    EXPECT_FALSE(ini.SectionExists("B"));
}

TEST_F(IniFileTest, SectionsKeysAndErasing) {
    writeRaw(sample() + "[Empty]\r\n");
    IniFile ini(path());
    EXPECT_EQ(ini.ReadSections(), QStringList({"LOGIN", "Print", "Empty"}));
    EXPECT_EQ(ini.ReadSection("login"), QStringList({"ID", "Name", "Quoted"}));
    EXPECT_EQ(ini.ReadSectionValues("Print"), QStringList({"Use=y", "Port=3", "Hex=$1F", "Bad=abc"}));
    EXPECT_TRUE(ini.SectionExists("PRINT"));
    EXPECT_FALSE(ini.SectionExists("Empty")); // a section without keys does not count
    EXPECT_TRUE(ini.ValueExists("Print", "bad"));
    EXPECT_FALSE(ini.ValueExists("Print", "nothing"));

    ASSERT_TRUE(ini.DeleteKey("PRINT", "hex"));
    QByteArray expected = sample() + "[Empty]\r\n";
    expected.replace("Hex=$1F\r\n", "");
    EXPECT_EQ(readRaw(), expected);

    // Erasing takes the header and everything up to the next section, its comments too.
    ASSERT_TRUE(ini.EraseSection("LOGIN"));
    EXPECT_EQ(readRaw(), QByteArray("; settings\r\norphan=1\r\n[Print]\r\nUse=y\r\nPort=3\r\nBad=abc\r\n"
                                    "[login]\r\nID=shadowed\r\n[Empty]\r\n"));
    // The duplicate section now answers.
    EXPECT_EQ(ini.ReadString("LOGIN", "ID", ""), "shadowed");
    // Nothing to remove leaves the file alone.
    const QByteArray before = readRaw();
    EXPECT_TRUE(ini.DeleteKey("Nope", "x"));
    EXPECT_TRUE(ini.EraseSection("Nope"));
    EXPECT_EQ(readRaw(), before);
}

// A batch leaves the file byte for byte as the same calls made one by one: sections erased
// and written again, keys replaced and added, Hangul values, files with LF or a missing last
// break, a file that does not exist yet.
TEST_F(IniFileTest, ABatchWritesWhatSingleWritesWould) {
    struct Step {
        enum Kind { Write, Number, Erase } kind;
        const char* section;
        const char* ident;
        const char* value;
    };
    const std::vector<Step> steps = {
        {Step::Erase, "LOGIN", "", ""},          {Step::Write, "Print", "port", "9"},
        {Step::Write, "Title", "0", "접수시간"},  {Step::Number, "Title_Size", "0", "-75"},
        {Step::Write, "Title", "1", "고객명\r\nx"}, {Step::Erase, "Title", "", ""},
        {Step::Write, "title", "0", "상태"},       {Step::Erase, "Nope", "", ""},
        {Step::Number, "Title_Size", "1", "120"}, {Step::Write, "login", "ID", "again"},
    };
    const QList<QByteArray> starts = {sample(), "[A]\nk=1\n\n[Print]\nm=2", "", "[LOGIN]\r\nID=x",
                                      "[LOGIN]\r\nID=1\r\n[Print]\nUse=y\n"};
    for (qsizetype n = 0; n < starts.size(); ++n) {
        SCOPED_TRACE(n);
        const QString single = QStringLiteral("single%1.ini").arg(n);
        const QString batched = QStringLiteral("batch%1.ini").arg(n);
        if (!starts[n].isEmpty()) {
            writeRaw(starts[n], single);
            writeRaw(starts[n], batched);
        }
        IniFile one(path(single));
        IniFile many(path(batched));
        IniBatch batch(many);
        for (const Step& step : steps) {
            const QString section = QString::fromUtf8(step.section);
            const QString ident = QString::fromUtf8(step.ident);
            const QString value = QString::fromUtf8(step.value);
            switch (step.kind) {
            case Step::Write:
                ASSERT_TRUE(one.WriteString(section, ident, value));
                batch.WriteString(section, ident, value);
                break;
            case Step::Number:
                ASSERT_TRUE(one.WriteInteger(section, ident, value.toInt()));
                batch.WriteInteger(section, ident, value.toInt());
                break;
            case Step::Erase:
                ASSERT_TRUE(one.EraseSection(section));
                batch.EraseSection(section);
                break;
            }
        }
        // Nothing reaches the file before the commit.
        EXPECT_EQ(readRaw(batched), starts[n]);
        ASSERT_TRUE(batch.commit());
        EXPECT_EQ(readRaw(batched), readRaw(single));
        EXPECT_EQ(many.ReadString("TITLE", "0", ""), "상태");
    }
}

// A batch that changes nothing leaves no file behind; one on a file that cannot be written
// fails and leaves the file as it was; a write leaves nothing beside the file.
TEST_F(IniFileTest, ABatchThatCannotWriteChangesNothing) {
    IniFile missing(path("missing.ini"));
    IniBatch nothing(missing);
    nothing.EraseSection("A");
    EXPECT_TRUE(nothing.commit());
    EXPECT_FALSE(QFile::exists(path("missing.ini")));

    IniFile nowhere(dir.filePath("no/such/folder/x.ini"));
    IniBatch lost(nowhere);
    lost.WriteString("A", "k", "v");
    EXPECT_FALSE(lost.commit());

    writeRaw("[A]\r\nk=1\r\n");
    IniFile ini(path());
    IniBatch batch(ini);
    batch.WriteString("A", "k", "2");
    ASSERT_TRUE(batch.commit());
    EXPECT_EQ(readRaw(), QByteArray("[A]\r\nk=2\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"test.ini"}));
}

// Writing back what the file already holds, alone or in a batch, leaves the file itself in
// place (a start-up writes back many values it read); a changed value still replaces it, and
// a file that cannot be written still refuses even an unchanged value.
TEST_F(IniFileTest, WritingBackWhatTheFileHoldsLeavesTheFile) {
    writeRaw(sample());
    // A save puts a new file in the old one's place: another file number behind the name.
    const auto fileNumber = [this] {
        struct stat st {};
        return ::stat(QFile::encodeName(path()).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    IniFile ini(path());
    const ino_t original = fileNumber();
    ASSERT_NE(original, ino_t(0));
    EXPECT_TRUE(ini.WriteString("Print", "Port", "3"));
    EXPECT_TRUE(ini.WriteString("LOGIN", "ID", "counsel01"));
    {
        IniBatch batch(ini);
        batch.WriteString("Print", "Use", "y");
        batch.WriteInteger("Print", "Port", 3);
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_EQ(fileNumber(), original);
    EXPECT_EQ(readRaw(), sample());

    EXPECT_TRUE(ini.WriteString("Print", "Port", "4"));
    EXPECT_NE(fileNumber(), original);
    QByteArray expected = sample();
    expected.replace("Port=3\r\n", "Port=4\r\n");
    EXPECT_EQ(readRaw(), expected);
}

// Leaving the bytes as they are is no way around a file the user may not write.
TEST_F(IniFileTest, AReadOnlyFileRefusesEvenAWriteOfWhatItHolds) {
    writeRaw(sample());
    IniFile ini(path());
    QFile::setPermissions(path(), QFileDevice::ReadOwner);
    if (QFileInfo(path()).isWritable())
        GTEST_SKIP() << "running with rights that write any file";
    EXPECT_FALSE(ini.WriteString("Print", "Port", "3"));
}

TEST_F(IniFileTest, TwoObjectsOnOneFileAgree) {
    IniFile a(path());
    IniFile b(path());
    ASSERT_TRUE(a.WriteString("S", "k", "1"));
    EXPECT_EQ(b.ReadString("S", "k", ""), "1");
    ASSERT_TRUE(b.WriteString("S", "k", "2"));
    EXPECT_EQ(a.ReadString("S", "k", ""), "2");
}

// Reads made on one reading of the file answer what single reads would, through the writes
// of this code (another object on the file, a batch, an erasure) and a change made to the
// file by someone else between them: the same walk read with and without a held reading
// gives the same answers, call by call.
TEST_F(IniFileTest, AHeldReadingAnswersWhatSingleReadsWould) {
    const auto walk = [this](bool held) {
        writeRaw(sample());
        IniFile ini(path());
        IniFile other(path());
        std::optional<IniReading> reading;
        if (held)
            reading.emplace(ini);
        QStringList answers;
        const auto readAll = [&] {
            answers << ini.ReadString("LOGIN", "ID", "-") << ini.ReadString("login", "name", "-")
                    << QString::number(ini.ReadInteger("Print", "Hex", -1))
                    << QString::number(ini.ReadBool("Print", "Port", false)) << ini.ReadSections().join('|')
                    << ini.ReadSection("LOGIN").join('|') << ini.ReadSectionValues("Print").join('|')
                    << QString::number(ini.SectionExists("Title")) << QString::number(ini.ValueExists("Title", "0"))
                    << other.ReadString("Title", "0", "-") << IniFile(path()).ReadString("Print", "Use", "-");
        };
        readAll();
        EXPECT_TRUE(other.WriteString("Title", "0", "접수시간"));
        readAll();
        {
            IniBatch batch(other);
            batch.EraseSection("LOGIN");
            batch.WriteInteger("Print", "Hex", 7);
            EXPECT_TRUE(batch.commit());
        }
        readAll();
        EXPECT_TRUE(ini.DeleteKey("Title", "0"));
        EXPECT_TRUE(other.EraseSection("Print"));
        readAll();
        // Someone else rewrites the file in place.
        writeRaw("[LOGIN]\r\nID=outside\r\n[Print]\r\nUse=n\r\nHex=0x10\r\n");
        readAll();
        return answers;
    };
    const QStringList single = walk(false);
    const QStringList held = walk(true);
    ASSERT_EQ(held.size(), single.size());
    for (qsizetype i = 0; i < single.size(); ++i)
        EXPECT_EQ(held[i], single[i]) << "answer " << i;
    EXPECT_TRUE(single.contains("outside"));
}

TEST_F(IniFileTest, ReadIniColorAndWriteIniValueByPath) {
    const QString missing = path("missing.ini");
    EXPECT_EQ(ReadIniColor(missing, "Status", "CB_0", "clRed"), kVclWindowColor);
    EXPECT_FALSE(WriteIniValue(missing, "Status", "CB_0", "clRed"));
    EXPECT_FALSE(QFile::exists(missing));

    writeRaw("[Status]\r\nCB_0=clRed\r\nCB_1=$00FF8000\r\nCB_2=notacolour\r\n");
    EXPECT_EQ(ReadIniColor(path(), "Status", "CB_0", "clBlue"), 0x0000FF);
    EXPECT_EQ(ReadIniColor(path(), "Status", "CB_1", "clBlue"), 0xFF8000);
    EXPECT_EQ(ReadIniColor(path(), "Status", "CB_9", "clBlue"), 0xFF0000);
    EXPECT_THROW(ReadIniColor(path(), "Status", "CB_2", "clBlue"), IniColorError);
    EXPECT_THROW(ReadIniColor(path(), "Status", "CB_9", "blue"), IniColorError);

    EXPECT_TRUE(WriteIniValue(path(), "Status", "CB_0", vclColorText(0x00FF00)));
    EXPECT_EQ(ReadIniColor(path(), "Status", "CB_0", "clBlue"), 0x00FF00);
}

} // namespace
