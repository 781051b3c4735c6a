#pragma once
// Answers the grid export's save dialog with a file for as long as it lives, records the name
// the dialog offered, and keeps the written file from being opened; the real dialog and
// opener come back when it goes, also when a test fails half-way.
#include "core/grid/grid_export.h"

#include <QString>
#include <functional>

class SaveDialogAnswer {
public:
    // answer: the path to save to, given the offered default name.
    explicit SaveDialogAnswer(std::function<QString(const QString& offered)> answer) : answer_(std::move(answer)) {
        setGridSaveDialog([this](const QString& offered, quintptr) {
            offered_ = offered;
            return answer_(offered);
        });
        setGridFileOpener([](const QString&, quintptr) {});
    }
    explicit SaveDialogAnswer(const QString& file) : SaveDialogAnswer([file](const QString&) { return file; }) {}
    ~SaveDialogAnswer() {
        setGridSaveDialog(nullptr);
        setGridFileOpener(nullptr);
    }
    SaveDialogAnswer(const SaveDialogAnswer&) = delete;
    SaveDialogAnswer& operator=(const SaveDialogAnswer&) = delete;

    // The default name the last dialog offered.
    const QString& offered() const { return offered_; }

private:
    std::function<QString(const QString&)> answer_;
    QString offered_;
};
