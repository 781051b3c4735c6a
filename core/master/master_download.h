#pragma once
// The start-up download's steps: ten stored-procedure requests chosen by a step text of
// "1" and "0", run in a fixed order, each filling its master-data tables. A step that
// fails leaves its tables empty or partly filled and the next one still runs.
#include <QList>
#include <QString>
#include <functional>

// What the download's steps need of the download window itself.
struct DownloadUi {
    std::function<void(const QString& text)> statusText;   // lb_setting, the event queue pumped
    std::function<void()> waitCursor;
    std::function<void()> defaultCursor;
    std::function<void()> hideWorkWindow;       // TfrmFlash
    std::function<void()> hideServerOverlay;    // TfrmFlash3
};


inline const QString kFullDownload = QStringLiteral("1111111111");
// What the goods window downloads again after it has stored a store's menu.
inline const QString kGoodsDownload = QStringLiteral("0011100000");

// The download's own reading of the level: 20 to 22, a level that is not a number counting as 20.
bool DownloadStoreLevel(const QString& userType);
// The step numbers (1 to 10) that run, in order, for a step text and a user.
QList<int> DownloadStepsToRun(const QString& stepFlags, bool storeLevel);
// Runs them for the logged-in user.
void RunDownloadSteps(const QString& stepFlags, const DownloadUi& ui);
