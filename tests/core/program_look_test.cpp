// The program's face on the desktop: its own icon, and Qt's standard dialogs in Korean.
#include "app/program_look.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// True for at least one complete syllable, U+AC00 to U+D7A3; single Korean letters lie outside
// that range.
bool hasHangul(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3)
            return true;
    return false;
}

TEST(ProgramLook, EveryWindowCarriesTheProgramsOwnIcon) {
    ASSERT_TRUE(installProgramLook());
    const QImage drawn(QStringLiteral(":/velmor/velmor.png"));
    // A missing resource would load as a null image of size 0 by 0, so it is caught here.
    ASSERT_EQ(drawn.size(), QSize(256, 256));
    QWidget window;
    // The window sets no icon itself and so shows the application's. Asking for 256 avoids
    // scaling, and both sides take one format because images of different formats do not compare
    // equal.
    const QImage shown =
        window.windowIcon().pixmap(256).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(shown, drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST(ProgramLook, QtsOwnDialogsAndButtonsSpeakKorean) {
    // Must come before the widgets, which take their texts when they are built.
    ASSERT_TRUE(installProgramLook());
    QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Save |
                             QDialogButtonBox::Cancel);
    QFileDialog saveAs;
    // Only Qt's own dialog has child labels to look up; a native one would not.
    saveAs.setOption(QFileDialog::DontUseNativeDialog);
    saveAs.setAcceptMode(QFileDialog::AcceptSave);
    const auto label = [&saveAs](const char* name) {
        const auto* l = saveAs.findChild<QLabel*>(QLatin1String(name));
        return l ? l->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
    };
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"Yes", buttons.button(QDialogButtonBox::Yes)->text()},
        {"No", buttons.button(QDialogButtonBox::No)->text()},
        {"Save", buttons.button(QDialogButtonBox::Save)->text()},
        {"Cancel", buttons.button(QDialogButtonBox::Cancel)->text()},
        {"Save As: Look in", label("lookInLabel")},
        {"Save As: File name", label("fileNameLabel")},
        {"Save As: Files of type", label("fileTypeLabel")},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(hasHangul(c.text)) << c.what << ": " << c.text.toStdString();
}

} // namespace
