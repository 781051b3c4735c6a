// Shortcut routines of the utility library; shortcuts are .desktop files.
#include "utilbox/utilbox.h"

#include "core/text/codepage.h"
#include "utilbox/box_seam.h"
#include "utilbox/desktop_entry.h"
#include "utilbox/exported_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <optional>

using namespace utilbox;

namespace {

const QString kLinkSuffix = QStringLiteral(".desktop");

// The texts the routines put into the caller's record, kept until the next call.
QByteArray g_workingFolder;
QByteArray g_subFolder;

// The folder a shell folder number stands for; nothing for a number without one.
std::optional<QString> specialFolder(int32_t id) {
    switch (id) {
    case 0:  // desktop
    case 16: // desktop folder
    case 25: // all users' desktop
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case 2:  // programs
    case 11: // start menu
    case 22: // all users' start menu
    case 23: // all users' programs
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
               QStringLiteral("/applications");
    case 7:  // start-up
    case 24: // all users' start-up
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/autostart");
    case 5: // documents
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    default:
        return std::nullopt;
    }
}

struct LinkPlace {
    QString folder;   // the special folder, "" without one
    QString linkName; // target's base name + suffix
    bool usable = true;
};

// Fills what the record leaves open, as the shell's link object is filled, and finds where it goes.
LinkPlace prepare(TShellLinkRec& link, DesktopEntry& entry) {
    const QString target = argText(link.Target);
    QString working = argText(link.WorkingFolder);
    if (working.isEmpty()) {
        working = QFileInfo(target).path();
        g_workingFolder = cp949::encode(working);
        link.WorkingFolder = g_workingFolder.constData();
    }
    entry = DesktopEntry{argText(link.Description),
                         argText(link.Description),
                         target,
                         argText(link.Arguments),
                         working,
                         argText(link.IconFile),
                         link.IconIndex,
                         link.HotKey,
                         link.ShowCommand};
    if (entry.name.isEmpty())
        entry.name = QFileInfo(target).completeBaseName();

    LinkPlace place;
    place.linkName = QFileInfo(target).completeBaseName() + kLinkSuffix;
    if (link.UseSpecialFolder) {
        const auto folder = specialFolder(link.SpecialFolder);
        place.usable = folder.has_value() && QDir().mkpath(*folder);
        place.folder = folder.value_or(QString());
        g_subFolder = "/" + argBytes(link.SubFolder);
        link.SubFolder = g_subFolder.constData();
    }
    return place;
}

// Where the link is first saved: folder + sub-folder + the target's base name.
QString savedName(const TShellLinkRec& link, const LinkPlace& place) {
    return place.folder + argText(link.SubFolder) + place.linkName;
}

} // namespace

extern "C" {

int32_t CreateShellLink(QWidget* owner, TShellLinkRec* link) {
    if (!link)
        return 1;
    DesktopEntry entry;
    const LinkPlace place = prepare(*link, entry);
    const QString saved = savedName(*link, place);
    const QString finalName =
        place.folder + argText(link->SubFolder) + argText(link->Description) + kLinkSuffix;
    if (saved != finalName && QFile::exists(finalName))
        QFile::remove(finalName);
    if (!place.usable || !writeDesktopEntry(entry, saved))
        return 1;
    if (saved != finalName && !QFile::rename(saved, finalName))
        showBox(owner, QString(), QStringLiteral("Modify faild!!!"), kBoxOk);
    return 1;
}

int32_t CreateShellLink2(QWidget* /*owner*/, TShellLinkRec* link) {
    if (!link)
        return 0;
    DesktopEntry entry;
    const LinkPlace place = prepare(*link, entry);
    return place.usable && writeDesktopEntry(entry, savedName(*link, place)) ? 1 : 0;
}

} // extern "C"
