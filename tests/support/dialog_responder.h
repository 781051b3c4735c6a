#pragma once
// Answers the colour and open-file dialogs in tests from queues of next answers and records
// what was asked; an empty queue answers as a cancel.
#include "core/ui/dialog_seams.h"

#include <QList>
#include <QStringList>

// Outside a responder every dialog answers as cancelled: a test never waits on a real dialog.
inline void cancelStandardDialogs() {
    setColorChooser([](const QColor&, QWidget*) { return std::optional<QColor>(); });
    setOpenFileChooser([](const QString&, const QString&, const QString&, QWidget*) { return QString(); });
}

class DialogResponder {
public:
    DialogResponder() {
        setColorChooser([this](const QColor& initial, QWidget*) -> std::optional<QColor> {
            askedColors.append(initial);
            if (colors.isEmpty())
                return std::nullopt;
            return colors.takeFirst();
        });
        setOpenFileChooser([this](const QString& caption, const QString&, const QString& filter, QWidget*) {
            askedFiles.append(caption + QLatin1Char('|') + filter);
            return files.isEmpty() ? QString() : files.takeFirst();
        });
    }
    ~DialogResponder() { cancelStandardDialogs(); }
    DialogResponder(const DialogResponder&) = delete;
    DialogResponder& operator=(const DialogResponder&) = delete;

    QList<QColor> colors;       // next colour answers
    QStringList files;          // next file answers
    QList<QColor> askedColors;  // the initial colour of every colour dialog asked for
    QStringList askedFiles;     // "caption|filter" of every file dialog asked for
};
