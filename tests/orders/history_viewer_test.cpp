// The order history viewer: status names and row colours from the board's legend, the
// column order written to ConfHis on closing, 셀복사 and 타이틀초기화.
#include "core/grid/grid_model.h"
#include "core/settings/ini_file.h"
#include "core/text/status_colours.h"
#include "core/ui/status_images.h"
#include "orders/board/tfrm_jon07.h"
#include "tests/support/program_home.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds one history record of ten texts, with the status as decimal text in column 1 and the
// phone in column 4. The viewer tests load two such records and reach their cells by column
// number, so the order here must stay in step with those numbers. What the viewer does is then
// read back from its model, its column delegate, the settings file and the clipboard.
QStringList historyRow(int status, const QString& phone) {
    return {QStringLiteral("0527 10:11:12"), QString::number(status), QStringLiteral("홍길동"), QStringLiteral("본사"),
            phone, QStringLiteral("배차"), QStringLiteral("김기사"), QStringLiteral("1001"), QString(), QString()};
}

TEST(StatusColours, EachStatusTakesItsLegendColour) {
    LegendColours legend{};
    // Each slot gets a value of its own, so a result names the slot it came from: status 13 must
    // give 106, which is slot 6. Statuses 1 and 11 share slot 0, and the fixed colours cannot be
    // mistaken for a slot.
    for (size_t i = 0; i < legend.size(); ++i)
        legend[i] = qint32(100 + i);
    const struct {
        int status;
        qint32 colour;
    } cases[] = {{1, 100}, {11, 100}, {2, 101}, {3, 102}, {4, 103}, {5, 104}, {6, 105}, {13, 106}, {14, 107},
                 {9, 108}, {7, 0x00FF0000}, {8, 0x00FF0000}, {10, 0x00FF0000}, {12, 0x00FF0000},
                 {15, 0x00FF0000}, {16, 0x00FFFFFF}, {19, 0x00FFFFFF}, {0, 0x00FFFFFF}};
    for (const auto& c : cases)
        EXPECT_EQ(statusRowColour(c.status, legend), c.colour) << c.status;
}

class HistoryViewer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        viewer = std::make_unique<Tfrm_JON07>();
        // Row 0 has a status with a legend colour (2), row 1 one that falls back to white (17).
        viewer->historyModel->appendRecords(
            {historyRow(2, QStringLiteral("010-1234-5678")), historyRow(17, QStringLiteral("02-345-6789"))});
    }
    // The viewer goes while the program home it was created under still exists.
    void TearDown() override { viewer.reset(); }
    QModelIndex cell(int row, int column) const { return viewer->stg_His_View->model()->index(row, column); }

    ProgramHome home;
    // Initialised from home, so it must stay declared after it.
    IniFile* const ini = home.ini.get();
    std::unique_ptr<Tfrm_JON07> viewer;
};

TEST_F(HistoryViewer, StatusShowsItsHistoryNameAndTheRowItsColour) {
    QTableView* view = viewer->stg_His_View;
    const auto shown = [&](int row) {
        // The model keeps the status as a number; the name exists only in the delegate's
        // displayText, so the test asks the delegate of column 1 directly.
        const auto* delegate = static_cast<QStyledItemDelegate*>(view->itemDelegateForColumn(1));
        return delegate->displayText(cell(row, 1).data(), QLocale());
    };
    EXPECT_EQ(shown(0), QStringLiteral("배차"));
    EXPECT_EQ(shown(1), QStringLiteral("즉시배차"));
    // The model hands the VCL colour on; the grid paints it.
    EXPECT_EQ(cell(0, 3).data(Qt::BackgroundRole).toInt(), defaultLegendColours()[1]);
    EXPECT_EQ(cell(1, 3).data(Qt::BackgroundRole).toInt(), 0x00FFFFFF);
}

TEST(StatusImages, EveryStatusHasAnImageOfItsOwnAndOtherCodesNone) {
    QList<QImage> seen;
    for (int status = 1; status <= 19; ++status) {
        SCOPED_TRACE(status);
        const QIcon icon = statusImage(status);
        ASSERT_FALSE(icon.isNull());
        const QImage image = icon.pixmap(kStatusImageSize, kStatusImageSize).toImage();
        // QImage compares by content, so each new image is checked against those of all lower
        // statuses.
        EXPECT_FALSE(seen.contains(image)) << "statuses of one colour still differ";
        seen.append(image);
    }
    // 0 and 20 lie just outside the range 1 to 19.
    EXPECT_TRUE(statusImage(0).isNull());
    EXPECT_TRUE(statusImage(20).isNull());
}

TEST_F(HistoryViewer, ClosingWritesTheColumnOrderAndTitleResetErasesIt) {
    QHeaderView* header = viewer->stg_His_View->horizontalHeader();
    // Section 6 moves to the front and sections 0 to 5 shift right by one. The keys in ConfHis are
    // visual positions, so 접수일자 goes from 0 to 1 while 연락처 stays at 9.
    header->moveSection(6, 0);   // 기사명 first
    viewer->show();
    viewer->close();
    EXPECT_FALSE(viewer->isVisible());
    const QStringList keys = ini->ReadSection(QStringLiteral("ConfHis"));
    ASSERT_EQ(keys.size(), 10);
    EXPECT_EQ(ini->ReadString(QStringLiteral("ConfHis"), QStringLiteral("0"), QString()), QStringLiteral("기사명"));
    EXPECT_EQ(ini->ReadString(QStringLiteral("ConfHis"), QStringLiteral("1"), QString()), QStringLiteral("접수일자"));
    EXPECT_EQ(ini->ReadString(QStringLiteral("ConfHis"), QStringLiteral("9"), QString()), QStringLiteral("연락처"));
    viewer->N2->trigger();
    EXPECT_TRUE(ini->ReadSection(QStringLiteral("ConfHis")).isEmpty());
}

TEST_F(HistoryViewer, CellCopyPutsTheClickedTextWithoutDashesOnTheClipboard) {
    viewer->stg_His_ViewCellClick(cell(0, 4));
    viewer->N1->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("01012345678"));
    viewer->stg_His_ViewCellClick(QModelIndex());   // no cell: the last one is kept
    viewer->N1->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("01012345678"));
}

} // namespace
