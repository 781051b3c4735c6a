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
#include "admin/tfrm_usr10.h"
#include "demo/server/demo_org.h"
#include "tests/support/demo_program_test.h"
#include "tests/support/editing_keys.h"

#include <memory>
#include <vector>

namespace {

const EditingKeysCase kDigits{QStringLiteral("0212"), QStringLiteral("a-.")};
const EditingKeysCase kHours{QStringLiteral("2"), QStringLiteral("a-.")};
const EditingKeysCase kKm{QStringLiteral("2.5"), QStringLiteral("a-")};
const EditingKeysCase kAmount{QStringLiteral("1200"), QStringLiteral("-")};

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

} // namespace
