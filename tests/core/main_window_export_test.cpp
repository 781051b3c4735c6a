// What the main window does with a workbook a list was exported to.
#include "app/tfrm_main.h"
#include "core/grid/grid_export.h"
#include "core/grid/grid_model.h"
#include "core/grid/grid_model_export.h"
#include "platform/desktop_open.h"
#include "tests/support/box_responder.h"
#include "tests/support/program_home.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Exports a one-row grid to a workbook under the real main window and checks what the user is told
// afterwards. The fixture answers the save dialog with a fixed path in a temporary home, and the
// box responder records the message boxes. The test runs the export twice, with an opener that
// first succeeds and then fails.
class MainWindowExport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        main = std::make_unique<Tfrm_Main>();
        main->StartedOnce = true; // no start-up, no login
        // The save dialog answered as a user would; the main window's own opener stays.
        setGridSaveDialog([this](const QString&, quintptr) { return home.filePath(QStringLiteral("주문목록.xls")); });
    }
    void TearDown() override {
        // The test's opener holds references to locals that are gone by now, so it must not stay
        // installed.
        setDesktopOpener(nullptr);
        main.reset();
    }

    ProgramHome home;
    BoxResponder boxes;
    std::unique_ptr<Tfrm_Main> main;
};

TEST_F(MainWindowExport, AWorkbookNoProgramOpensIsReportedWithWhereItWasSaved) {
    GridModel rows({GridColumn::text(QStringLiteral("주문번호")), GridColumn::money(QStringLiteral("요금"))});
    rows.appendRecord({QStringLiteral("20240310-0001"), QStringLiteral("3500")});
    const GridModelExport source(rows, GridViewKind::DBTable);
    const QString saved = home.filePath(QStringLiteral("주문목록.xls"));
    const struct {
        const char* name;
        bool opens;
        QString boxes;
    } cases[] = {
        {"a spreadsheet program opens it", true, QString()},
        {"no program for .xls", false,
         QStringLiteral("엑셀 파일을 열 수 있는 프로그램이 없습니다.\r\n파일은 다음 위치에 저장되었습니다.\r\n") +
             QDir::toNativeSeparators(saved)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the workbook of the first round would satisfy the exists check of the
        // second.
        QFile::remove(saved);
        boxes.clear();
        QList<QUrl> opened;
        setDesktopOpener([&](const QUrl& url) {
            opened.append(url);
            return c.opens;
        });
        // The export counts as successful in both rounds, because a workbook that cannot be opened
        // has still been saved.
        EXPECT_TRUE(SaveGridAsXls(QStringLiteral("주문목록"), source, 0));
        EXPECT_TRUE(QFileInfo::exists(saved));
        EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(saved)});
        EXPECT_EQ(boxes.shownText(), c.boxes);
    }
}

} // namespace
