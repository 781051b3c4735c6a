// Every caption of the program's windows fits its control with the Nanum font at the
// program's default size: the main window and each toolbar window with each of its pages, as
// a counsellor, a store user, a branch user and a distributor meet them after the real
// start-up, and the dialogs those windows open. A label, button or box whose text needs more
// room than it has is listed with what it needs (the order window and its lookups:
// tests/orders/form_text_fit_test.cpp).
#include "admin/band_dialog.h"
#include "admin/tariff_dialog.h"
#include "admin/tfrm_cmp011.h"
#include "admin/tfrm_cmpn02.h"
#include "admin/tfrm_cmpn04.h"
#include "admin/tfrm_cmpn12.h"
#include "admin/tfrm_cmpn13.h"
#include "admin/tfrm_cmpn14.h"
#include "admin/tfrm_cmpn15.h"
#include "admin/tfrm_cmpn18.h"
#include "admin/tfrm_cmpn21.h"
#include "admin/tfrm_cmpn22.h"
#include "admin/tfrm_msg03.h"
#include "admin/tfrm_usr10.h"
#include "admin/tfrm_usr11.h"
#include "core/ui/tfrm_box.h"
#include "core/ui/tfrm_initialization.h"
#include "core/ui/tfrm_progress.h"
#include "customers/tfrm_cut10.h"
#include "customers/tfrm_msg01.h"
#include "customers/tfrm_msg02.h"
#include "customers/tfrm_sel01.h"
#include "customers/tfrm_sel07.h"
#include "customers/tfrm_sel08.h"
#include "customers/tfrm_sel09.h"
#include "customers/tfrm_sms.h"
#include "customers/tfrm_sms01.h"
#include "customers/tfrm_sms06.h"
#include "goods/tfrm_gds11.h"
#include "goods/tfrm_gds13.h"
#include "goods/tfrm_gds14.h"
#include "goods/tfrm_process_alarm.h"
#include "reports/tfrm_lon01.h"
#include "reports/tfrm_lon02.h"
#include "reports/tfrm_sel20.h"
#include "reports/tfrm_sel21.h"
#include "reports/tfrm_sel22.h"
#include "reports/stat_page.h"
#include "reports/tfrm_stt.h"
#include "riders/tfrm_com02.h"
#include "riders/tfrm_jon10.h"
#include "riders/tfrm_wor01.h"
#include "riders/tfrm_wor15.h"
#include "riders/tfrm_wor16.h"
#include "riders/tfrm_wor17.h"
#include "riders/tfrm_wor18.h"
#include "riders/tfrm_wor19.h"
#include "riders/tfrm_wor20.h"
#include "core/session/clock.h"
#include "core/ui/list_window.h"
#include "tests/road/toolbar_windows.h"
#include "tests/support/program_start_test.h"
#include "tests/support/text_fit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

class FormsTextFit : public ProgramStartTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(font.installed()) << "the Nanum fonts are installed with the program";
        ProgramStartTest::SetUp();
    }
    // The captions, and with grids the cells and footers of the grids as the window shows them.
    void expectFits(QWidget& window, const QString& name, FitGrids grids = FitGrids::Yes) {
        const QStringList found = misfitsOnEveryPage(window, grids);
        EXPECT_TRUE(found.isEmpty()) << name.toStdString() << ":\n  "
                                     << found.join(QStringLiteral("\n  ")).toStdString();
    }

    NanumFont font;
};

TEST_P(FormsTextFit, TheMainWindowAndEveryToolbarWindowOnEachPage) {
    startAs(QString::fromLatin1(GetParam()));
    ASSERT_EQ(ended, 0) << boxes.shownText().toStdString();
    // The order board keeps one width a column and never measures its rows (tens of thousands
    // of orders): its grid, in the main window, is weighed by its captions only.
    expectFits(*frm_Main, QStringLiteral("Tfrm_Main"), FitGrids::No);
    for (const ToolbarWindow& w : kToolbarWindows) {
        auto* button = frm_Main->findChild<QAbstractButton*>(QLatin1String(w.button));
        ASSERT_TRUE(button) << w.button;
        if (!frm_Main->toolbarButtonShown(button) || !button->isEnabled())
            continue;
        button->click();
        QWidget* window = shownToolbarWindow(w.className);
        ASSERT_TRUE(window) << w.className;
        const bool board = QLatin1String(w.className) == QLatin1String("Tfrm_JON03");
        expectFits(*window, QString::fromLatin1(w.className), board ? FitGrids::No : FitGrids::Yes);
    }
}

// A year of statistics on every page the user is offered: the sums under the grids are the
// widest figures of all, and each shows whole.
TEST_P(FormsTextFit, AYearOfStatisticsShowsEveryFigureAndSumWhole) {
    startAs(QString::fromLatin1(GetParam()));
    ASSERT_EQ(ended, 0) << boxes.shownText().toStdString();
    auto* button = frm_Main->findChild<QAbstractButton*>(QStringLiteral("btnMainStatistics"));
    ASSERT_TRUE(button);
    if (!frm_Main->toolbarButtonShown(button) || !button->isEnabled())
        GTEST_SKIP() << "no statistics for this user";
    button->click();
    auto* window = qobject_cast<TfrmSTT*>(shownToolbarWindow("TfrmSTT"));
    ASSERT_TRUE(window);
    const QDate last = Clock::now().date().addDays(-1);
    const QDate first = last.addYears(-1).addDays(1);
    int searched = 0;
    for (int i = 0; i < 8; ++i) {
        StatPage* page = window->page(i);
        const int tab = int(window->pages()->indexOf(page->pane()));
        if (!window->pages()->isTabVisible(tab))
            continue;
        window->pages()->setCurrentIndex(tab);
        page->dtpFrom->setDate(first);
        page->dtpTo->setDate(last);
        page->cboFromYear->setCurrentText(QString::number(first.year()));
        page->cboFromMonth->setCurrentIndex(first.month() - 1);
        page->cboToYear->setCurrentText(QString::number(last.year()));
        page->cboToMonth->setCurrentIndex(last.month() - 1);
        boxes.clear();
        page->btnSearch->click();
        EXPECT_TRUE(boxes.shown().isEmpty()) << page->def().caption.toStdString() << ": "
                                             << boxes.shownText().toStdString();
        EXPECT_GT(page->pane()->model()->recordCount(), 0) << page->def().caption.toStdString();
        ++searched;
    }
    EXPECT_GT(searched, 0);
    expectFits(*window, QStringLiteral("TfrmSTT"));
}

// A window of the class made as the toolbar windows make it.
using MakeWindow = std::function<std::unique_ptr<QWidget>()>;
template <typename Window>
std::pair<const char*, MakeWindow> window(const char* name, QWidget* const* owner = nullptr) {
    return {name, [owner] { return std::unique_ptr<QWidget>(new Window(owner ? *owner : nullptr)); }};
}

// The dialogs, editors and small windows the toolbar windows open, each shown as it opens.
TEST_P(FormsTextFit, TheDialogsOfTheToolbarWindows) {
    startAs(QString::fromLatin1(GetParam()));
    ASSERT_EQ(ended, 0) << boxes.shownText().toStdString();
    QWidget* const mainWindow = frm_Main;
    QString rightsBuffer; // the rights dialog copies into its owner's buffer
    const std::pair<const char*, MakeWindow> windows[] = {
        window<Tfrm_CMPN02>("Tfrm_CMPN02"),
        window<Tfrm_CMPN04>("Tfrm_CMPN04"),
        window<Tfrm_CMPN11>("Tfrm_CMPN11"),
        window<Tfrm_CMPN12>("Tfrm_CMPN12"),
        window<Tfrm_CMPN13>("Tfrm_CMPN13"),
        window<Tfrm_CMPN14>("Tfrm_CMPN14"),
        window<Tfrm_CMPN15>("Tfrm_CMPN15"),
        window<Tfrm_CMPN16>("Tfrm_CMPN16"),
        window<Tfrm_CMPN17>("Tfrm_CMPN17"),
        window<Tfrm_CMPN18>("Tfrm_CMPN18"),
        window<Tfrm_CMPN19>("Tfrm_CMPN19"),
        window<Tfrm_CMPN21>("Tfrm_CMPN21"),
        window<TfrmCMPN22>("TfrmCMPN22"),
        window<Tfrm_CMP011>("Tfrm_CMP011"),
        window<TfrmMSG03>("TfrmMSG03", &mainWindow),
        window<Tfrm_USR10>("Tfrm_USR10"),
        {"Tfrm_USR11",
         [&mainWindow, &rightsBuffer] { return std::unique_ptr<QWidget>(new Tfrm_USR11(mainWindow, &rightsBuffer)); }},
        window<Tfrm_COM02>("Tfrm_COM02"),
        window<Tfrm_JON10>("Tfrm_JON10"),
        window<Tfrm_WOR01>("Tfrm_WOR01"),
        window<Tfrm_WOR15>("Tfrm_WOR15"),
        window<Tfrm_WOR16>("Tfrm_WOR16"),
        window<Tfrm_WOR17>("Tfrm_WOR17"),
        window<Tfrm_WOR18>("Tfrm_WOR18"),
        window<TfrmWOR19>("TfrmWOR19"),
        window<TfrmWOR20>("TfrmWOR20", &mainWindow),
        window<Tfrm_CUT10>("Tfrm_CUT10"),
        window<Tfrm_GDS14>("Tfrm_GDS14"),
        window<Tfrm_MSG01>("Tfrm_MSG01"),
        window<Tfrm_MSG02>("Tfrm_MSG02"),
        window<TfrmProcessAlarm>("TfrmProcessAlarm"),
        window<TfrmSel01>("TfrmSel01"),
        window<TfrmSEL07>("TfrmSEL07"),
        window<TfrmSEL08>("TfrmSEL08"),
        window<TfrmSEL09>("TfrmSEL09"),
        window<TfrmSMS>("TfrmSMS"),
        window<Tfrm_SMS01>("Tfrm_SMS01"),
        window<Tfrm_SMS06>("Tfrm_SMS06"),
        window<Tfrm_GDS11>("Tfrm_GDS11"),
        window<TfrmLON01>("TfrmLON01"),
        window<TfrmSEL20>("TfrmSEL20"),
        window<TfrmSEL21>("TfrmSEL21"),
        window<TfrmLON02>("TfrmLON02"),
        window<TfrmSEL22>("TfrmSEL22"),
        window<TfrmBox>("TfrmBox"),
        window<Tfrm_Initialization>("Tfrm_Initialization"),
        window<Tfrm_progress>("Tfrm_progress"),
        window<Tfrm_login>("Tfrm_login"),
    };
    for (const auto& [name, make] : windows) {
        boxes.clear();
        const std::unique_ptr<QWidget> shown = make();
        shown->show();
        expectFits(*shown, QString::fromLatin1(name));
        shown->hide();
    }
}

INSTANTIATE_TEST_SUITE_P(DemoAccounts, FormsTextFit,
                         ::testing::Values("counsel10", "store20", "branch30", "dist40"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
