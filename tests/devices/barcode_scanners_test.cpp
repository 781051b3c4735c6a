// The scanners' input paths fed with received bytes, the fixed scanner's flush timer driven
// by its tick, and the routing of a scan to the store sale screen or past the goods window.
#include "core/session/object_tag.h"
#include "core/ui/sale_screen.h"
#include "core/ui/window_registry.h"
#include "devices/barcode_scanners.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Follows a scan from received bytes to its effect on the windows, in two halves that meet at
// proc_BarcodeInput(). The input tests override that method to collect codes, so they need no
// windows behind it. The routing test calls the real one with a finished code and looks at which
// widgets are visible afterwards.
const QByteArray kStx("\x02");
const QByteArray kEtx("\x03");

// The scanners with the codes that reached the routing noted instead of routed.
class NotingScanners : public BarcodeScanners {
public:
    using BarcodeScanners::BarcodeScanners;
    // Stands in for the routing, which is why the fixture below can pass a null MDI area.
    void proc_BarcodeInput(const QString& code) override { codes.append(code); }
    QStringList codes;
};

class ScannerInputTest : public ::testing::Test {
protected:
    // Declared before the scanners because they take its address; it is also destroyed after them.
    QWidget main;
    NotingScanners scanners{nullptr, &main};
};

TEST_F(ScannerInputTest, TheFixedScannerGivesOneCodePerFlush) {
    scanners.cpFixBarCodeRxChar("8801");
    scanners.cpFixBarCodeRxChar("2345");
    scanners.cpFixBarCodeRxChar("67\r\n");
    EXPECT_TRUE(scanners.tmrFixBCode.isActive());
    EXPECT_TRUE(scanners.tmrFixBCode.isSingleShot());
    EXPECT_EQ(scanners.tmrFixBCode.interval(), 300);
    // The tick is called directly, so no 300 ms pass. The timer must be inactive afterwards
    // although it never fired by itself, which means the handler stops it.
    scanners.tmrFixBCodeTimer();
    EXPECT_FALSE(scanners.tmrFixBCode.isActive());
    // Two equal blocks before one tick make one code, and the same block after that tick makes
    // another, so three sends of 555 add two codes.
    scanners.cpFixBarCodeRxChar("555");
    scanners.cpFixBarCodeRxChar("555");
    scanners.tmrFixBCodeTimer();
    scanners.cpFixBarCodeRxChar("555");
    scanners.tmrFixBCodeTimer();
    EXPECT_EQ(scanners.codes, (QStringList{QStringLiteral("88012345" "67"), QStringLiteral("555"),
                                           QStringLiteral("555")}));
}

TEST_F(ScannerInputTest, TheHandScannerGivesOneCodePerPacketAndTagOneSilences) {
    scanners.cdpHandBarcodeRxChar(kStx + "8801");
    scanners.cdpHandBarcodeRxChar("234" + kEtx + kStx + "77" + kEtx);
    EXPECT_EQ(scanners.codes, (QStringList{QStringLiteral("8801234"), QStringLiteral("77")}));

    // Each scanner port carries its own tag, so both are set. The tick below is still run by hand,
    // to show that the silenced 123 leaves nothing behind to flush.
    setTag(&scanners.cpHandBarCode, 1);
    setTag(&scanners.cpFixBarCode, 1);
    scanners.cdpHandBarcodeRxChar(kStx + "99" + kEtx);
    scanners.cpFixBarCodeRxChar("123");
    scanners.tmrFixBCodeTimer();
    EXPECT_EQ(scanners.codes.size(), 2);
}

// The routing, with the real sale screen of the registry and the goods window as an MDI child.
TEST(ScanRoutingTest, GoodsWindowCodePanelOrTheSaleScreen) {
    struct Case {
        const char* name;
        bool goodsActive;
        bool panelShowing;
        bool saleShownAfter;
        bool panelShownAfter;
    };
    const Case cases[] = {
        {"the goods window silences scans", true, false, false, false},
        {"a showing code panel is hidden", false, true, true, false},
        {"otherwise the sale screen shows", false, false, true, false},
    };
    for (const Case& c : cases) {
        // A child widget counts as visible only when its ancestors are shown, so main is shown
        // before any visibility is checked.
        QWidget main;
        auto* mdi = new QMdiArea(&main);
        main.resize(800, 600);
        mdi->resize(800, 600);
        main.show();
        BarcodeScanners scanners(mdi, &main);
        QWidget* sale = createFeatureWindow(QStringLiteral("TfrmSel01"), &main);
        ASSERT_NE(sale, nullptr);
        // The cast gives another view of the same object, null if the window lacks that interface;
        // deleting sale below ends panels too.
        auto* panels = dynamic_cast<SaleScreenPanels*>(sale);
        ASSERT_NE(panels, nullptr);
        if (c.panelShowing) {
            // The screen is shown before its panel, so that the panel is really showing when the
            // scan arrives.
            sale->show();
            panels->codeSearchPanel()->show();
        }
        if (c.goodsActive) {
            QWidget* goods = createFeatureWindow(QStringLiteral("TfrmGDS"), &main);
            ASSERT_NE(goods, nullptr);
            // The scan must find the goods window as the active MDI child, so it is wrapped in a
            // subwindow and made active. The MDI area owns that subwindow, so goods is not deleted
            // here.
            mdi->setActiveSubWindow(mdi->addSubWindow(goods));
            goods->show();
        }
        scanners.proc_BarcodeInput(QStringLiteral("8801234567890"));
        EXPECT_EQ(sale->isVisible(), c.saleShownAfter) << c.name;
        EXPECT_EQ(panels->codeSearchPanel()->isVisible(), c.panelShownAfter) << c.name;
        // Deleted before scanners and main leave scope, so each case starts with its own sale
        // screen.
        delete sale;
    }
}

} // namespace
