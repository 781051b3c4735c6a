#include "core/session/message_box.h"

#include "core/session/session.h"

bool g_MessageEnabled = false;
int g_GoodsLoading = 0;

namespace {
BoxPresenter g_presenter;
SystemQuestion g_question;
int g_lastResult = 0;
} // namespace

void setBoxPresenter(BoxPresenter presenter) { g_presenter = std::move(presenter); }
void setSystemQuestion(SystemQuestion question) { g_question = std::move(question); }

bool AskSystem(const QString& title, const QString& message, bool yesNo) {
    return g_question ? g_question(title, message, yesNo) : true;
}

int ShowMessageBox(const QString& message, const QString& category) {
    if (!g_MessageEnabled)
        return -1;
    if (category == QLatin1String("LAST"))
        g_MessageEnabled = false;
    // The main window's own malformed reply stops its poll and the board's refresh first.
    if (message == kMainMalformedReply)
        emit session().mainMalformedReply();
    QString cat = category;
    if (cat.size() == 1)
        cat = QStringLiteral("VLMR") + cat;
    const QString kind = cat.size() >= 5 ? cat.mid(4, 1) : QString();
    if (!g_presenter)
        return g_lastResult;
    const int result = g_presenter(message, kind);
    // A notice that does not wait leaves the previous result standing.
    if (kind != QLatin1String("R"))
        g_lastResult = result;
    return kind == QLatin1String("R") ? g_lastResult : result;
}
