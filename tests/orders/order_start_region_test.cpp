// The order window's start point built alone over a draft, without the window: the chosen
// branch (index and name), store and start memo follow the draft, a list is filled whole
// before the branch's handlers run, the store combos follow each other and the branch, a
// loaded order's branch and store show by the layout's code, the memo lies under the combos
// only while they show, a branch change tells what it asks of the other regions with the
// draft already holding the new branch, and the branches and stores offered are the draft's
// lists, which the combos show.
#include "orders/reception/order_start_region.h"

#include "core/session/object_tag.h"
#include "orders/reception/customer_lookup.h"
#include "orders/reception/order_draft.h"
#include "orders/reception/order_record.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A minimal host for bindDraft, always answering with slot 3, so the region can be bound without
// an order window.
class FakeStartHost : public OrderStartHost {
public:
    int startSlot() const override { return 3; }
};

const StoreChoice kSeocho{QStringLiteral("서초지사"), QStringLiteral("B02")};
const StoreChoice kGangnam{QStringLiteral("강남지사"), QStringLiteral("B01")};
const StoreChoice kChicken{QStringLiteral("행복치킨"), QStringLiteral("S01")};

// The tests change either the region or the draft and read the result from the other, so both live
// here as one bound pair.
class StartAlone : public ::testing::Test {
protected:
    // Binding comes before any list is offered, because the lists and the choice are read back
    // from the draft.
    void SetUp() override { region.bindDraft(draft, host); }
    // Offers three stores of two branches. The branch list gets one entry per store, repeats
    // included, so one index means the same row in all three combos: row 1 is 서초지사 with S02, while
    // rows 0 and 2 both belong to 강남지사.
    void offerStores() {
        CallerStores found;
        found.stores = {{kGangnam.code, kGangnam.name, QStringLiteral("행복치킨"), QStringLiteral("S01"), {}},
                        {kSeocho.code, kSeocho.name, QStringLiteral("서초피자"), QStringLiteral("S02"), {}},
                        {kGangnam.code, kGangnam.name, QStringLiteral("강남분식"), QStringLiteral("S03"), {}}};
        found.selected = 1;
        region.offerCallerStores(found);
    }
    // The draft and host are declared before the region, so they are destroyed after it and
    // outlive the region bound to them.
    OrderDraft draft;
    FakeStartHost host;
    OrderStartRegion region;
};

TEST_F(StartAlone, TheChosenBranchStoreAndMemoFollowTheDraft) {
    StoreChoices choices;
    choices.branches = {kSeocho, kGangnam};
    choices.store = kChicken;
    // With no index given, the first branch becomes the chosen one, here 서초지사 at 0, and the single
    // store is chosen with it.
    region.offerChoices(choices);
    EXPECT_EQ(draft.kind().branchIndex, 0);
    EXPECT_EQ(draft.kind().branchName, kSeocho.name);
    EXPECT_EQ(draft.kind().storeName, kChicken.name);
    EXPECT_EQ(draft.kind().storeCode, kChicken.code);
    EXPECT_EQ(draft.record.BranchCodes, (QStringList{kSeocho.code, kGangnam.code}));

    // Only the index is edited; the matching name has to come back into the draft by way of the
    // combo's new item.
    draft.editKind([](DraftKind& k) { k.branchIndex = 1; });
    EXPECT_EQ(region.cboBranch->currentIndex(), 1);
    EXPECT_EQ(draft.kind().branchName, kGangnam.name) << "the name follows the item the draft chose";
    region.cboBranch->setCurrentIndex(0);
    EXPECT_EQ(draft.kind().branchIndex, 0);
    EXPECT_EQ(draft.kind().branchName, kSeocho.name);

    region.cxMemoStartAddr->setPlainText(QStringLiteral("정문 앞"));
    EXPECT_EQ(draft.route().startMemo, QStringLiteral("정문 앞"));
    draft.editRoute([](DraftRoute& r) { r.startMemo = QStringLiteral("후문"); });
    EXPECT_EQ(region.cxMemoStartAddr->toPlainText(), QStringLiteral("후문"));
}

TEST_F(StartAlone, ABranchChangeTellsWhatItAsksWithTheDraftHoldingTheNewBranch) {
    StoreChoices choices;
    choices.branches = {kSeocho, kGangnam};
    // The spies are in place before the list is offered, so a signal sent while it is being filled
    // would be counted.
    QSignalSpy customers(&region, &OrderStartRegion::customerLookupWanted);
    QSignalSpy errands(&region, &OrderStartRegion::errandMenuWanted);
    region.offerChoices(choices);
    EXPECT_EQ(customers.count() + errands.count(), 0) << "a list being filled asks nothing";
    EXPECT_EQ(tagOf(region.cboBranch), 0);

    QString nameSeen;
    // Reads the draft at the moment of the signal, which catches a region that asks for the lookup
    // before it has written the new branch.
    QObject::connect(&region, &OrderStartRegion::customerLookupWanted, &region, [&] { nameSeen = draft.kind().branchName; });
    // What a branch change asks for depends on the service radio: 1 wants the customer lookup, 2
    // nothing, 3 the errand menu.
    const struct {
        int radio;
        int customers;
        int errands;
    } cases[] = {{1, 1, 0}, {2, 0, 0}, {3, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radio);
        // Cleared before the radio is edited, so a request caused by that edit alone would also
        // spoil the counts.
        customers.clear();
        errands.clear();
        draft.editKind([&c](DraftKind& k) { k.radio = c.radio; });
        // Flips between 0 and 1, since setting the index a combo already has changes nothing and
        // would start no handler. The three passes go to 1, 0 and 1.
        region.cboBranch->setCurrentIndex(1 - region.cboBranch->currentIndex());
        EXPECT_EQ(customers.count(), c.customers);
        EXPECT_EQ(errands.count(), c.errands);
    }
    // Only the pass with radio 1 asks for customers, and it moved the branch from 0 to 1, hence
    // 강남지사.
    EXPECT_EQ(nameSeen, kGangnam.name);

    QSignalSpy activated(&region, &OrderStartRegion::branchActivated);
    // Qt sends activated only for a user's pick, not for setCurrentIndex, so the test emits it by
    // hand.
    emit region.cboBranch->activated(0);
    EXPECT_EQ(activated.count(), 1);
}

TEST_F(StartAlone, TheStoreCombosFollowEachOtherAndTheBranchWhileTheCombosShow) {
    // A picked store moves the branch only while the combos show, so the region is really shown
    // here.
    region.show();
    offerStores();
    for (QComboBox* combo : {region.cboBranch, region.cboStore, region.cboStoreCode})
        EXPECT_EQ(combo->currentIndex(), 1) << combo->objectName().toStdString();
    EXPECT_EQ(draft.kind().storeCode, QStringLiteral("S02"));
    EXPECT_EQ(draft.record.BranchNames, (QStringList{kGangnam.name, kSeocho.name, kGangnam.name}));

    // A pick by store name carries its row to both the code and the branch: all three end at 2.
    region.cboStore->setCurrentIndex(2);
    EXPECT_EQ(region.cboStoreCode->currentIndex(), 2);
    EXPECT_EQ(region.cboBranch->currentIndex(), 2);
    // A pick by code moves the name to row 0 but leaves the branch at row 2. With these stores
    // both rows are 강남지사, so the branch still fits the store.
    region.cboStoreCode->setCurrentIndex(0);
    EXPECT_EQ(region.cboStore->currentIndex(), 0);
    EXPECT_EQ(draft.kind().storeName, QStringLiteral("행복치킨"));
    EXPECT_EQ(region.cboBranch->currentIndex(), 2) << "the store that follows its code moves no branch";

    // From here the name and code still follow each other, but the branch must stay at 2 even
    // though row 1 belongs to 서초지사.
    region.showAffiliate(false);
    region.cboStore->setCurrentIndex(1);
    EXPECT_EQ(region.cboStoreCode->currentIndex(), 1);
    EXPECT_EQ(region.cboBranch->currentIndex(), 2) << "hidden combos leave the branch alone";
    // The argument is a row of the lists: 2 brings the stores back from S02 to S03, in line with
    // the branch.
    region.selectStoreOfBranch(2);
    EXPECT_EQ(region.cboStoreCode->currentText(), QStringLiteral("S03"));
}

TEST_F(StartAlone, ALoadedOrderShowsItsBranchAndItsStoreByTheLayout) {
    offerStores();
    // Under this layout code the store is sought among those already offered, so offerStores has
    // to run first. The branch is not sought: its list shrinks to the order's own branch.
    EXPECT_TRUE(region.showLoaded(QStringLiteral("102"), kSeocho, {QStringLiteral("강남분식"), QStringLiteral("S03")}));
    EXPECT_EQ(draft.kind().storeCode, QStringLiteral("S03"));
    EXPECT_EQ(region.cboBranch->count(), 1);
    EXPECT_EQ(draft.kind().branchName, kSeocho.name);
    EXPECT_EQ(draft.record.BranchCodes, QStringList{kSeocho.code});
    // A store that isn't in the list gives false and leaves the earlier choice, S03, in place.
    EXPECT_FALSE(region.showLoaded(QStringLiteral("102"), kSeocho, {QStringLiteral("없는집"), QStringLiteral("S99")}));
    EXPECT_EQ(draft.kind().storeCode, QStringLiteral("S03"));

    // This code needs no match: the order's store replaces the offered list and stands there
    // alone.
    EXPECT_TRUE(region.showLoaded(QStringLiteral("002"), kGangnam, kChicken));
    EXPECT_EQ(region.cboStore->count(), 1);
    EXPECT_EQ(draft.kind().storeName, kChicken.name);
    // The same branch and store as in the call that just succeeded give false here, so the result
    // hangs on the layout code.
    EXPECT_FALSE(region.showLoaded(QStringLiteral("001"), kGangnam, kChicken));
}

// Each way of offering lists puts them in the draft, and the combos show the draft's lists;
// a store picked in a combo is the draft's list entry. The steps run in order: a kept store
// list is the one the step before offered.
TEST_F(StartAlone, TheOfferedListsAreTheDraftsAndTheCombosShowThem) {
    const auto items = [](QComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out.append(combo->itemText(i));
        return out;
    };
    const QString kPizza = QStringLiteral("서초피자");
    // Each offer is kept as a function and runs only when the loop reaches it, so the steps build
    // on one another in the same region and draft.
    struct Step {
        const char* name;
        std::function<void()> offer;
        QStringList branchNames;
        QStringList branchCodes;
        QStringList storeNames;
        QStringList storeCodes;
        // The expected row of the branch combo, used for the store code as well.
        int selected;
    };
    const Step steps[] = {
        {"a branch list with its store",
         [&] {
             StoreChoices choices;
             choices.branches = {kSeocho, kGangnam};
             choices.store = kChicken;
             region.offerChoices(choices);
         },
         {kSeocho.name, kGangnam.name}, {kSeocho.code, kGangnam.code}, {kChicken.name}, {kChicken.code}, 0},
        {"a branch call keeps the stores",
         [&] {
             StoreChoices choices;
             choices.branches = {kGangnam};
             // The store in choices is left unset, so without this flag the 행복치킨 of the step
             // before would not be expected to stay.
             choices.keepStores = true;
             region.offerChoices(choices);
         },
         {kGangnam.name}, {kGangnam.code}, {kChicken.name}, {kChicken.code}, 0},
        {"the caller's stores", [&] { offerStores(); },
         {kGangnam.name, kSeocho.name, kGangnam.name}, {kGangnam.code, kSeocho.code, kGangnam.code},
         {QStringLiteral("행복치킨"), kPizza, QStringLiteral("강남분식")},
         {QStringLiteral("S01"), QStringLiteral("S02"), QStringLiteral("S03")}, 1},
        {"the lookup's branches empty the stores",
         [&] { region.offerLookupBranches({{kSeocho.code, kGangnam.code}, {kSeocho.name, kGangnam.name}, 1}); },
         {kSeocho.name, kGangnam.name}, {kSeocho.code, kGangnam.code}, {}, {}, 1},
        {"a loaded order's store alone",
         [&] { region.showLoaded(QStringLiteral("002"), kGangnam, kChicken); },
         {kGangnam.name}, {kGangnam.code}, {kChicken.name}, {kChicken.code}, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.offer();
        EXPECT_EQ(draft.record.BranchNames, step.branchNames);
        EXPECT_EQ(draft.record.BranchCodes, step.branchCodes);
        EXPECT_EQ(draft.record.StoreNames, step.storeNames);
        EXPECT_EQ(draft.record.StoreCodes, step.storeCodes);
        // The combos are compared with the draft's lists, which were just checked against the
        // table, so a list that reached only one side fails.
        EXPECT_EQ(items(region.cboBranch), draft.record.BranchNames);
        EXPECT_EQ(items(region.cboStore), draft.record.StoreNames);
        EXPECT_EQ(items(region.cboStoreCode), draft.record.StoreCodes);
        EXPECT_EQ(region.cboBranch->currentIndex(), step.selected);
        // value() gives an empty string for a row that doesn't exist. The lookup step needs this:
        // it selects branch 1 while the store list is empty, so the draft's store code must be
        // empty too.
        EXPECT_EQ(draft.kind().storeCode, step.storeCodes.value(step.selected));
        EXPECT_EQ(tagOf(region.cboBranch), 0);
    }

    // The last step left a single store, so the three are offered again to make row 2 exist.
    offerStores();
    region.cboStore->setCurrentIndex(2);
    EXPECT_EQ(draft.kind().storeCode, draft.record.StoreCodes.at(2)) << "the store picked is the draft's entry";
    EXPECT_EQ(draft.kind().storeName, draft.record.StoreNames.at(2));
}

// placeMemo is called after each showAffiliate, and the checks read the geometry only then. Hiding
// comes first, so the second half proves that the memo moves down from 0 by the height of the
// combos' panel and that the region grows by the same amount.
TEST_F(StartAlone, TheMemoLiesUnderTheCombosOnlyWhileTheyShow) {
    region.showAffiliate(false);
    region.placeMemo();
    EXPECT_EQ(region.pnlAddrMemo->y(), 0);
    EXPECT_EQ(region.height(), region.pnlAddrMemo->height());
    region.showAffiliate(true);
    region.placeMemo();
    EXPECT_EQ(region.pnlAddrMemo->y(), region.pnlStartAffiliate->height());
    EXPECT_EQ(region.height(), region.pnlStartAffiliate->height() + region.pnlAddrMemo->height());
}

} // namespace
