// Shortcut exports of libutilbox.so: .desktop files written and read back.
#include "tests/utilbox/utilbox_library.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <utilbox/utilbox.h>

namespace {

using Link = int32_t (*)(QWidget*, TShellLinkRec*);

// The entries of a desktop file, values unescaped.
QMap<QString, QString> readEntry(const QString& path) {
    QMap<QString, QString> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        const qsizetype eq = line.indexOf('=');
        // Skips group headers and blank lines, which have no equals sign, and lines that start
        // with one and so have no key.
        if (eq <= 0)
            continue;
        QString value;
        const QString raw = line.mid(eq + 1);
        // Escapes are read in one pass from the left because each backslash uses up the character
        // after it. An escaped backslash followed by n gives a backslash and an n, which separate
        // replacements could turn into a line break. A single backslash at the end is kept.
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\' && i + 1 < raw.size()) {
                const QChar next = raw[++i];
                value += next == 'n'   ? QChar('\n')
                         : next == 't' ? QChar('\t')
                         : next == 'r' ? QChar('\r')
                                       : next;
            } else {
                value += raw[i];
            }
        }
        // A key that appears twice keeps its last value, and groups are not told apart.
        out.insert(line.left(eq), value);
    }
    return out;
}

// Points the home, config and data folders at a temporary directory, so links for the desktop,
// menu and autostart are written there. The environment has to be set before either export is
// called.
class ShellLinkExportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(lib.loaded());
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(".local/share")));
        link = lib.fn<Link>("CreateShellLink");
        link2 = lib.fn<Link>("CreateShellLink2");
    }
    // The record holds bare pointers. sub must outlive it, and the description points into the
    // fixture's member, which the next call of record() replaces, so only the latest record can be
    // relied on.
    TShellLinkRec record(const char* sub, int32_t special, bool useSpecial = true) {
        description = bytes("벨모르 스토어");
        return TShellLinkRec{"--store %u",
                             description.constData(),
                             0x0746,
                             "/opt/velmor/velmor.png",
                             2,
                             1,
                             "/opt/velmor/Velmor_Store.bin",
                             "",
                             sub,
                             useSpecial ? 1 : 0,
                             special};
    }
    UtilboxLibrary lib;
    QTemporaryDir home;
    QByteArray description;
    Link link = nullptr;
    Link link2 = nullptr;
};

TEST_F(ShellLinkExportsTest, LinkOnTheDesktopCarriesTheRecordAndFillsItsOpenFields) {
    // Special folder 16 is the desktop. Nothing here creates that folder beforehand, so the export
    // has to do it.
    TShellLinkRec rec = record("", 16);
    ASSERT_EQ(link2(nullptr, &rec), 1);
    // The record is changed: the working folder is the target's, the sub-folder starts with "/".
    EXPECT_STREQ(rec.WorkingFolder, "/opt/velmor");
    EXPECT_STREQ(rec.SubFolder, "/");

    // CreateShellLink2 names the file after the target without its extension; the description only
    // becomes the Name entry.
    const QString path = home.filePath("Desktop/Velmor_Store.desktop");
    ASSERT_TRUE(QFile::exists(path));
    const auto entry = readEntry(path);
    EXPECT_EQ(entry["Type"], "Application");
    EXPECT_EQ(entry["Name"], "벨모르 스토어");
    // The target is quoted because Exec is split at spaces. A percent sign starts a field code in
    // that entry, so the literal "%u" of the arguments is stored as "%%u".
    EXPECT_EQ(entry["Exec"], "\"/opt/velmor/Velmor_Store.bin\" --store %%u");
    EXPECT_EQ(entry["Path"], "/opt/velmor");
    EXPECT_EQ(entry["Icon"], "/opt/velmor/velmor.png");
    EXPECT_EQ(entry["X-Utilbox-IconIndex"], "2");
    EXPECT_EQ(entry["X-Utilbox-HotKey"], QString::number(0x0746));
    EXPECT_EQ(entry["X-Utilbox-ShowCommand"], "1");
    // The owner must have execute permission on the link file.
    EXPECT_TRUE(QFile::permissions(path) & QFile::ExeOwner);
}

// The link is first made under the target's name and then renamed to the description. The old file
// already has that final name, so it must give way for the rename to succeed without a box.
TEST_F(ShellLinkExportsTest, CreateShellLinkRenamesToTheDescriptionAndReplacesAnOldOne) {
    const QString menu = home.filePath(".local/share/applications/Velmor/");
    ASSERT_TRUE(QDir().mkpath(menu));
    QFile old(menu + "벨모르 스토어.desktop");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    TShellLinkRec rec = record("Velmor/", 2);
    EXPECT_EQ(link(nullptr, &rec), 1);
    // The missing slash is put in front of the sub-folder in the record itself, so the caller sees
    // the change after the call.
    EXPECT_STREQ(rec.SubFolder, "/Velmor/");
    EXPECT_FALSE(QFile::exists(menu + "Velmor_Store.desktop"));
    EXPECT_EQ(readEntry(menu + "벨모르 스토어.desktop")["Exec"],
              "\"/opt/velmor/Velmor_Store.bin\" --store %%u");
    EXPECT_TRUE(lib.boxes.isEmpty());
}

TEST_F(ShellLinkExportsTest, AFailedRenameIsShown) {
    // A folder of the final name can be neither removed nor replaced.
    ASSERT_TRUE(QDir().mkpath(home.filePath(".config/autostart/벨모르 스토어.desktop")));
    // Special folder 7 is autostart, where the directory made above blocks the rename. The result
    // is still 1, and the link remains under the target's name, so the box is the only sign of the
    // failure.
    TShellLinkRec rec = record("", 7);
    EXPECT_EQ(link(nullptr, &rec), 1);
    ASSERT_EQ(lib.boxes.size(), 1);
    EXPECT_EQ(lib.boxes[0].message, "Modify faild!!!");
    EXPECT_TRUE(QFile::exists(home.filePath(".config/autostart/Velmor_Store.desktop")));
}

TEST_F(ShellLinkExportsTest, WithoutSpecialFolderAndWithAnUnknownOne) {
    // Kept in a variable because the record stores only the pointer. With the special folder
    // switched off, this text is the whole destination path, including its closing slash.
    const QByteArray folder = QFile::encodeName(home.filePath("links")) + "/";
    ASSERT_TRUE(QDir().mkpath(home.filePath("links")));
    TShellLinkRec plain = record(folder.constData(), 0, false);
    // A working folder that is already given is kept instead of being derived from the target.
    plain.WorkingFolder = "/srv/work";
    EXPECT_EQ(link2(nullptr, &plain), 1);
    EXPECT_STREQ(plain.SubFolder, folder.constData()); // unchanged without a special folder
    EXPECT_EQ(readEntry(home.filePath("links/Velmor_Store.desktop"))["Path"], "/srv/work");

    // CreateShellLink2 reports an unknown special folder or a null record with 0, while
    // CreateShellLink answers 1 in both cases, so its result does not show whether a link was
    // made.
    TShellLinkRec unknown = record("", 99);
    EXPECT_EQ(link2(nullptr, &unknown), 0);
    EXPECT_EQ(link(nullptr, &unknown), 1);
    EXPECT_EQ(link2(nullptr, nullptr), 0);
    EXPECT_EQ(link(nullptr, nullptr), 1);
}

} // namespace
