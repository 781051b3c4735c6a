/*
 * Tests the helpers that stack panels, fill a pair of date boxes from a preset and load a picture
 * into a label. The date tests fix the program's shared clock, and the picture tests point the
 * shared g_ImagePath at a temporary folder; each fixture resets what it changed in TearDown, which
 * runs after a failed assertion too.
 */
#include "core/session/clock.h"
#include "core/settings/paths.h"
#include "core/ui/widget_routines.h"
#include "tests/core/picture_files.h"

#include <QDateEdit>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(StackPanel, AHiddenPanelTakesNoRoom) {
    QWidget parent;
    QWidget first(&parent);
    QWidget second(&parent);
    QWidget third(&parent);
    first.setGeometry(5, 300, 100, 30);
    second.setGeometry(5, 300, 100, 40);
    third.setGeometry(5, 300, 100, 50);
    // The parent is never shown, so none of the three is visible on screen. Only this one is
    // explicitly hidden, and that is the difference StackPanel has to go by.
    second.hide();

    // Each call returns the top for the next panel: 30 after the first, still 30 after the hidden
    // one, which keeps its old y of 300, and 30 + 50 = 80 after the third.
    int top = StackPanel(&first, 0);
    top = StackPanel(&second, top);
    top = StackPanel(&third, top);

    EXPECT_EQ(first.y(), 0);
    EXPECT_EQ(second.y(), 300);
    EXPECT_EQ(third.y(), 30);
    EXPECT_EQ(third.x(), 5);
    EXPECT_EQ(top, 80);
}

QDate day(int y, int m, int d) {
    return QDate(y, m, d);
}

class SetDateRangeTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::setFixed(QDateTime()); }
};

TEST_F(SetDateRangeTest, PresetsCountFromTheBusinessDayThatStartsAtNine) {
    // The business day is the calendar day less one before nine. Preset 0 runs from it to the next
    // day, 1 lies a day earlier, and 7 and 31 end on it and start a week or a month back, where 31
    // March gives 29 February. Preset 35 is the whole month of the business day, so 1 March at
    // 8:30 still gives February.
    const struct {
        const char* name;
        QDateTime now;
        int preset;
        QDate from;
        QDate to;
    } cases[] = {
        {"today before nine is yesterday",
         {day(2024, 3, 15), QTime(8, 59, 59)},
         0,
         day(2024, 3, 14),
         day(2024, 3, 15)},
        {"today from nine", {day(2024, 3, 15), QTime(9, 0)}, 0, day(2024, 3, 15), day(2024, 3, 16)},
        {"yesterday at eight", {day(2024, 3, 15), QTime(8, 0)}, 1, day(2024, 3, 13), day(2024, 3, 14)},
        {"yesterday at nine", {day(2024, 3, 15), QTime(9, 0)}, 1, day(2024, 3, 14), day(2024, 3, 15)},
        {"a week", {day(2024, 3, 15), QTime(9, 0)}, 7, day(2024, 3, 8), day(2024, 3, 15)},
        {"a month from the 31st", {day(2024, 3, 31), QTime(10, 0)}, 31, day(2024, 2, 29), day(2024, 3, 31)},
        {"the month before nine on the 1st",
         {day(2024, 3, 1), QTime(8, 30)},
         35,
         day(2024, 2, 1),
         day(2024, 2, 29)},
        {"the month from nine on the 1st",
         {day(2024, 3, 1), QTime(9, 0)},
         35,
         day(2024, 3, 1),
         day(2024, 3, 31)},
        {"new year's morning", {day(2024, 1, 1), QTime(0, 5)}, 0, day(2023, 12, 31), day(2024, 1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clock::setFixed(c.now);
        // Both boxes start far from any expected date, so one left untouched fails.
        QDateEdit from(day(2000, 1, 1));
        QDateEdit to(day(2000, 1, 1));
        SetDateRange(&from, &to, c.preset);
        EXPECT_EQ(from.date(), c.from);
        EXPECT_EQ(to.date(), c.to);
    }
}

TEST_F(SetDateRangeTest, TheToDateFollowsTheFromDateAsTheBoxTookIt) {
    Clock::setFixed({day(2024, 3, 15), QTime(12, 0)});
    QDateEdit from(day(2024, 3, 1));
    QDateEdit to(day(2024, 3, 1));
    // The business day is the 15th, but the box stops at the 10th. The end is counted from what
    // the box holds, giving the 11th and not the 16th.
    from.setMaximumDate(day(2024, 3, 10));
    SetDateRange(&from, &to, 0);
    EXPECT_EQ(from.date(), day(2024, 3, 10));
    EXPECT_EQ(to.date(), day(2024, 3, 11));
}

TEST_F(SetDateRangeTest, AnUnknownPresetChangesNothing) {
    Clock::setFixed({day(2024, 3, 15), QTime(12, 0)});
    QDateEdit from(day(2001, 2, 3));
    QDateEdit to(day(2001, 2, 4));
    // 30 is no preset, although 31 is; neither box may move.
    SetDateRange(&from, &to, 30);
    EXPECT_EQ(from.date(), day(2001, 2, 3));
    EXPECT_EQ(to.date(), day(2001, 2, 4));
}

class LoadPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        savedImagePath = g_ImagePath;
        // The trailing slash is needed because file names are appended to the path directly.
        g_ImagePath = dir.path() + QLatin1Char('/');
    }
    void TearDown() override { g_ImagePath = savedImagePath; }
    QTemporaryDir dir;
    QString savedImagePath;
    QLabel picture;
};

TEST_F(LoadPictureTest, AnEmptyNameShowsTheDefaultPicture) {
    // The picture's size is unlike those in the other tests, so it shows which file was loaded.
    ASSERT_FALSE(writeJpeg(g_ImagePath + QStringLiteral("NO_IMAGE.JPG"), {64, 48}).isEmpty());
    EXPECT_TRUE(LoadPictureOrDefault(QString(), &picture));
    EXPECT_EQ(picture.pixmap().size(), QSize(64, 48));
}

TEST_F(LoadPictureTest, AFileIsShown) {
    const QString file = writeJpeg(dir.filePath(QStringLiteral("W10001.JPG")), {90, 120}, true);
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(LoadPictureOrDefault(file, &picture));
    EXPECT_EQ(picture.pixmap().size(), QSize(90, 120));
}

TEST_F(LoadPictureTest, AnUnreadableFileFailsAndKeepsThePicture) {
    const QString shown = writeJpeg(dir.filePath(QStringLiteral("shown.JPG")), {30, 20});
    ASSERT_TRUE(LoadPictureOrDefault(shown, &picture));
    // Four bytes are no whole picture, so this file exists but cannot be decoded.
    ASSERT_TRUE(writeBytes(dir.filePath(QStringLiteral("broken.JPG")), QByteArray("\xFF\xD8\xFF\xE0", 4)));
    for (const QString& name :
         {dir.filePath(QStringLiteral("absent.JPG")), dir.filePath(QStringLiteral("broken.JPG")),
          QString() /* no NO_IMAGE.JPG in the folder */}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(LoadPictureOrDefault(name, &picture));
        // The size is still that of the picture shown first, so a failed load neither clears nor
        // replaces it.
        EXPECT_EQ(picture.pixmap().size(), QSize(30, 20));
    }
}

} // namespace
