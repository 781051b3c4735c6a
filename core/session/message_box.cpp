#include "core/session/message_box.h"

#include "core/session/session.h"
#include "core/session/box_wait.h"

#include <QList>
#include <QTimer>
#include <utility>

bool g_MessageEnabled = false;
int g_GoodsLoading = 0;

namespace {
BoxPresenter g_presenter;
SystemQuestion g_question;
int g_lastResult = 0;
int g_boxesOpen = 0;
QList<std::function<void()>> g_afterBoxes;

// Counts a box while it is open and hands on, once the last one closes, what waited for it.
class OpenBox {
public:
    OpenBox() { ++g_boxesOpen; }
    ~OpenBox() {
        if (--g_boxesOpen > 0)
            return;
        for (std::function<void()>& run : std::exchange(g_afterBoxes, {}))
            RunWhenNoBoxOpen(std::move(run));
    }
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;
};
} // namespace

void RunWhenNoBoxOpen(std::function<void()> run) {
    QTimer::singleShot(0, [run = std::move(run)]() mutable {
        if (g_boxesOpen > 0)
            g_afterBoxes.append(std::move(run));
        else
            run();
    });
}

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
    int result = 0;
    {
        OpenBox open;
        result = g_presenter(message, kind);
    }
    // A notice that does not wait leaves the previous result standing.
    if (kind != QLatin1String("R"))
        g_lastResult = result;
    return kind == QLatin1String("R") ? g_lastResult : result;
}
