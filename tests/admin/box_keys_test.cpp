// The digit, distance and amount boxes of the administration windows, offscreen against the
// demo server: each drops the characters it does not take and leaves every editing key to the
// box, as the order form's boxes do.
#include "admin/band_dialog.h"
#include "admin/tariff_dialog.h"
#include "admin/tfrm_cmp.h"
#include "admin/tfrm_cmpn02.h"
#include "admin/tfrm_cmpn04.h"
#include "admin/tfrm_cmpn13.h"
#include "admin/tfrm_cmpn14.h"
#include "admin/tfrm_cmpn15.h"
#include "admin/tfrm_cmpn21.h"
#include "admin/tfrm_cmpn22.h"
#include "admin/tfrm_usr10.h"
#include "demo/server/demo_org.h"
#include "tests/support/demo_program_test.h"
#include "tests/support/editing_keys.h"
#include "tests/support/text_entry.h"

#include <memory>
#include <vector>

namespace {

const EditingKeysCase kDigits{QStringLiteral("0212"), QStringLiteral("a-.")};
const EditingKeysCase kHours{QStringLiteral("2"), QStringLiteral("a-.")};
const EditingKeysCase kKm{QStringLiteral("2.5"), QStringLiteral("a-")};
const EditingKeysCase kAmount{QStringLiteral("1200"), QStringLiteral("-a.e")};

class AdminBoxKeys : public DemoProgramTest {
protected:
    void TearDown() override {
        windows.clear();
        DemoProgramTest::TearDown();
    }
    template <typename W>
    W* open() {
        windows.push_back(std::make_unique<W>());
        return static_cast<W*>(windows.back().get());
    }
    static void expectBoxes(QWidget* window, std::initializer_list<std::pair<const char*, EditingKeysCase>> boxes) {
        SCOPED_TRACE(window->metaObject()->className());
        for (const auto& [name, keys] : boxes) {
            auto* box = window->findChild<QLineEdit*>(QLatin1String(name));
            ASSERT_NE(box, nullptr) << name;
            expectEditingKeys(box, keys);
        }
    }

    enum Kind { Won, Rate };
    struct AmountDialog {
        QWidget* window;
        std::vector<std::pair<const char*, Kind>> boxes;
    };
    // Every amount box of the fee dialogs and of the store's settings, by its window.
    std::vector<AmountDialog> amountDialogs() {
        return {
            {open<Tfrm_CMPN11>(), {{"edtCharge", Won}, {"edtAddCharge", Won}}},
            {open<Tfrm_CMPN17>(), {{"edtCharge", Won}, {"edtAddCharge", Won}}},
            {open<Tfrm_CMPN16>(), {{"edtFrom", Won}, {"edtTo", Won}, {"edtAmount1", Won}, {"edtAmount2", Rate}}},
            {open<Tfrm_CMPN19>(), {{"edtFrom", Won}, {"edtTo", Won}, {"edtAmount1", Won}}},
            {open<Tfrm_CMPN20>(), {{"edtFrom", Won}, {"edtTo", Won}, {"edtAmount1", Won}, {"edtAmount2", Won}}},
            {open<TfrmCMPN22>(), {{"edtCharge", Won}}},
            {open<Tfrm_CMPN21>(), {{"edtOrdPay3", Won}, {"edtDvryPay2", Won}, {"edtDvryPay3", Rate}}},
            {open<Tfrm_CMPN04>(),
             {{"edtMinMoney", Won}, {"edtOrderOneMoney", Won}, {"edtOrderOneMonth", Won}, {"edtDeliveryOneMoney", Won},
              {"EditLimitCash", Won}, {"EditDepositCash", Won},
              {"EditAddDeliveryCharge", Won}, {"EditDeliveryMinServiceCharge", Won}, {"edtOrderOnePercent", Rate},
              {"edtDeliveryOnePercent", Rate}, {"EditAddDeliveryChargeRate", Rate}}},
        };
    }

    std::vector<std::unique_ptr<QWidget>> windows;
};

TEST_F(AdminBoxKeys, EveryDigitDistanceAndAmountBoxTakesTheEditingKeys) {
    logInAndDownload(QStringLiteral("branch32"));
    expectBoxes(open<Tfrm_USR10>(), {{"edtUsrTel", kDigits}});

    auto* storeTariff = open<Tfrm_CMPN11>();
    storeTariff->setStoreKeys(demo_org::kBrGangnam, demo_org::kStore1, QStringLiteral("가맹점"), QString());
    expectBoxes(storeTariff, {{"edtHourFrom", kHours}, {"edtHourTo", kHours}, {"edtKmFrom", kKm},
                              {"edtKmTo", kKm}, {"edtCharge", kAmount}, {"edtAddCharge", kAmount}});
    auto* branchTariff = open<Tfrm_CMPN17>();
    branchTariff->setBranchKeys(demo_org::kBrGangnam, demo_org::kHd1, QStringLiteral("지사"));
    expectBoxes(branchTariff, {{"edtHourFrom", kHours}, {"edtKmTo", kKm}, {"edtCharge", kAmount}});

    expectBoxes(open<Tfrm_CMPN02>(), {{"edtHP1", kDigits},
                                      {"edtOfficeTel", kDigits},
                                      {"edtFax", kDigits},
                                      {"edtOutBankAccount", kDigits},
                                      {"edtAddDvryCharge", kDigits}});
    expectBoxes(open<Tfrm_CMPN04>(), {{"edtHP", kDigits},
                                      {"edtTel", kDigits},
                                      {"edtFax", kDigits},
                                      {"edtOutBankAccount", kDigits},
                                      {"edtCeoSocialFront", kDigits},
                                      {"edtCeoSocialReal", kDigits},
                                      {"edtMinMoney", kAmount},
                                      {"EditLimitCash", kAmount}});
    expectBoxes(open<Tfrm_CMPN13>(), {{"edtStTel", kDigits}});
    expectBoxes(open<Tfrm_CMPN14>(), {{"edtBrTel", kDigits}});
    expectBoxes(open<Tfrm_CMPN15>(), {{"edt050Tel", kDigits}});
    expectBoxes(open<Tfrm_CMPN16>(), {{"edtFrom", kAmount}, {"edtAmount1", kAmount}});
    expectBoxes(open<TfrmCMP>(), {{"edtBrTel", kDigits}, {"edtBrMobile", kDigits}, {"edtStTel", kDigits}});
}

// Every amount box of the fee dialogs and of the store's settings keeps the digits of whatever
// comes in, typed, composed, pasted or dropped (a percentage box the decimal point too):
// "12abc" is 12, never a band of 0 won, and "3e5" is 35, never 300,000. A percentage box
// whose validator refuses a paste whole keeps what it had.
TEST_F(AdminBoxKeys, EveryAmountBoxKeepsTheDigitsWhateverTheWayIn) {
    logInAndDownload(QStringLiteral("branch32"));
    const std::vector<AmountDialog> dialogs = amountDialogs();
    const struct {
        const char* in;
        const char* won;
        const char* rate;
    } entries[] = {{"12abc", "12", "12"}, {"3e5", "35", "35"}, {"2.5%", "25", "2.5"}, {"-7 0", "70", "70"}};
    for (const AmountDialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.window->metaObject()->className());
        dialog.window->show();
        QApplication::setActiveWindow(dialog.window);
        for (const auto& [name, kind] : dialog.boxes) {
            SCOPED_TRACE(name);
            auto* box = dialog.window->findChild<QLineEdit*>(QLatin1String(name));
            ASSERT_NE(box, nullptr);
            for (TextWay way : kEveryTextWay) {
                SCOPED_TRACE(nameOf(way));
                for (const auto& e : entries) {
                    box->clear();
                    box->setFocus();
                    enterText(box, way, QString::fromUtf8(e.in));
                    const QString kept = box->text();
                    EXPECT_TRUE(std::all_of(kept.begin(), kept.end(), [kind](QChar c) {
                        return c.isDigit() || (kind == Rate && c == QLatin1Char('.'));
                    })) << kept.toStdString();
                    // A percentage box's validator refuses a paste it cannot take whole.
                    if (kind == Won || way == TextWay::Typing || !box->validator())
                        EXPECT_EQ(kept.toStdString(), kind == Won ? e.won : e.rate) << e.in;
                }
            }
        }
    }
}

// An amount of won has at most nine digits, whatever way they come in: more digits than that
// are not taken (typed ones stop at the ninth, a paste or a drop of more is refused whole),
// and the box, once left, shows the very number it holds (0 for none) with its separators,
// never a number cut short by the box's width or one past the range of a number.
TEST_F(AdminBoxKeys, EveryAmountBoxTakesNineDigitsAndShowsTheNumberItHolds) {
    logInAndDownload(QStringLiteral("branch32"));
    const QString twenty = QStringLiteral("12345678901234567890");
    for (const AmountDialog& dialog : amountDialogs()) {
        SCOPED_TRACE(dialog.window->metaObject()->className());
        dialog.window->show();
        QApplication::setActiveWindow(dialog.window);
        for (const auto& [name, kind] : dialog.boxes) {
            if (kind != Won)
                continue;
            SCOPED_TRACE(name);
            auto* box = dialog.window->findChild<QLineEdit*>(QLatin1String(name));
            ASSERT_NE(box, nullptr);
            for (TextWay way : kEveryTextWay) {
                SCOPED_TRACE(nameOf(way));
                box->clear();
                box->setFocus();
                enterText(box, way, twenty);
                const QString kept = box->text();
                EXPECT_EQ(kept.toStdString(), (way == TextWay::Typing ? twenty.left(9) : QString()).toStdString());
                QTest::keyClick(box, Qt::Key_Return);
                EXPECT_EQ(box->text().remove(QLatin1Char(',')).toStdString(), kept.isEmpty() ? "0" : kept.toStdString());

                box->clear();
                box->setFocus();
                enterText(box, way, QStringLiteral("987654321"));
                QTest::keyClick(box, Qt::Key_Return);
                EXPECT_EQ(box->text().toStdString(), "987,654,321");
            }
        }
    }
}

} // namespace
