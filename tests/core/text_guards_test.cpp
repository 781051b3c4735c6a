// The text guards of the boxes, on bare widgets: what the user puts in is sifted or cut, what
// the program put there stays.
#include "core/ui/digit_keys.h"
#include "core/ui/plain_text_limit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A refused paste changes nothing, so the next key's change is told against the text the box
// holds, not the text as the paste left it before the sift: the program's dash stays.
TEST(KeepDigits, AKeyAfterARefusedPasteLeavesTheProgramsTextAlone) {
    QLineEdit box;
    KeepDigits(&box);
    box.setText(QStringLiteral("02-123"));
    box.show();
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_End);
    QApplication::clipboard()->setText(QStringLiteral("a"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("02-123"));
    QTest::keyClick(&box, Qt::Key_Home);
    QTest::keyClicks(&box, QStringLiteral("5"));
    EXPECT_EQ(box.text(), QStringLiteral("502-123"));
}

// Enter types a line break, which counts against the limit as any character does.
TEST(LimitPlainTextBytes, ALineBreakPastTheLimitIsRefused) {
    struct Case {
        const char* typed;
        bool breakFits;
    };
    for (const Case c : {Case{"ab", true}, Case{"abcd", false}}) {
        SCOPED_TRACE(c.typed);
        QPlainTextEdit memo;
        LimitPlainTextBytes(&memo, 4);
        memo.show();
        memo.setFocus();
        QTest::keyClicks(&memo, QString::fromLatin1(c.typed));
        QTest::keyClick(&memo, Qt::Key_Return);
        EXPECT_EQ(memo.toPlainText().contains(QLatin1Char('\n')), c.breakFits) << memo.toPlainText().toStdString();
        EXPECT_LE(memo.toPlainText().size(), 4);
    }
}

} // namespace
