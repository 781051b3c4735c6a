#pragma once
// The keys every box that filters what is typed still leaves to the box: Tab and Shift+Tab move
// on, Home, End, Delete and Backspace edit, Ctrl+A selects the whole text so that typing
// replaces it, Ctrl+C copies (a masked box nothing) and Ctrl+V pastes; only the printable characters the box refuses
// are dropped.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

struct EditingKeysCase {
    QString sample;   // a text the box holds, shorter than its limit
    QString refused;  // printable characters the box drops; a digit typed after them is kept
};

inline void expectEditingKeys(QLineEdit* box, const EditingKeysCase& c) {
    SCOPED_TRACE(box->objectName().toStdString());
    box->window()->show();
    QApplication::setActiveWindow(box->window());
    QApplication::clipboard()->clear();
    const auto reset = [&] {
        box->setFocus();
        QCoreApplication::processEvents();
        box->setText(c.sample);
        box->deselect();
        ASSERT_TRUE(box->hasFocus());
    };

    reset();
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_FALSE(box->hasFocus()) << "Tab leaves the box";
    reset();
    QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(box->hasFocus()) << "Shift+Tab leaves the box";

    reset();
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), c.sample.mid(1)) << "Home, Delete";
    reset();
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), c.sample.chopped(1)) << "End, Backspace";

    reset();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box->selectedText(), c.sample) << "Ctrl+A";
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    // A masked box gives nothing away.
    const bool masked = box->echoMode() != QLineEdit::Normal;
    EXPECT_EQ(QApplication::clipboard()->text(), masked ? QString() : c.sample) << "Ctrl+C";
    QTest::keyClicks(box, QStringLiteral("7"));
    EXPECT_EQ(box->text(), QStringLiteral("7")) << "typing after Ctrl+A replaces the text";
    QApplication::clipboard()->setText(c.sample);
    box->clear();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), c.sample) << "Ctrl+V";

    reset();
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, c.refused + QStringLiteral("7"));
    EXPECT_EQ(box->text(), c.sample + QStringLiteral("7")) << "only the characters the box takes are typed";

    // Into an empty box, so that the box's length limit cuts nothing of the paste.
    QApplication::clipboard()->setText(c.refused.left(1) + QStringLiteral("7"));
    reset();
    box->clear();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("7")) << "only the characters the box takes are pasted";
}
