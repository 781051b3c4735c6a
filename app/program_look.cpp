#include "app/program_look.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// The icon lives in the client library's resources, which a program linking the library
// must pull in by name (from outside any namespace, where the resource's routine lives).
static void initVelmorResources() { Q_INIT_RESOURCE(velmor); }

static void loadResources() {
    static const bool loaded = (initVelmorResources(), true);
    Q_UNUSED(loaded);
}

QIcon programIcon() {
    loadResources();
    return QIcon(QStringLiteral(":/velmor/velmor.png"));
}

bool installProgramLook() {
    QApplication::setWindowIcon(programIcon());
    // The users are Korean whatever the machine's locale says; "qt" holds the catalogues of
    // every Qt module the program uses.
    static QTranslator* qtKorean = nullptr;
    if (qtKorean)
        return true;
    auto* translator = new QTranslator(qApp);
    if (!translator->load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    qtKorean = translator;
    return true;
}
