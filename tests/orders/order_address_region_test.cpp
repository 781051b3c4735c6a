// The order window's address region built alone over a draft, without the window: the point
// and detail edits of both rows follow their draft fields, the route's labels show the draft,
// a stored address lands in its row and in the labels of its end of the route, the move
// buttons carry a row to the other through the draft, and the order's own writes of the points
// can be kept from telling a change.
#include "orders/reception/order_address_region.h"

#include "orders/reception/lookup_rows.h"
#include "orders/reception/order_draft.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// GoogleTest builds a new fixture for each test, so no draft or widget state carries over from one
// test to the next.
class AddressAlone : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the draft outlives the form and the widgets
    // created on it.
    OrderDraft draft;
    QWidget form;
    OrderAddressRegion* region = new OrderAddressRegion(&form);
    OrderSecondAddressRow* second = new OrderSecondAddressRow(&form);
    OrderAddressMoveButtons* moves = new OrderAddressMoveButtons(&form);
    OrderAreaSearchPanel* results = new OrderAreaSearchPanel(&form);
    // The region receives its second row, move buttons and result panel before the draft is bound,
    // so they are already in place when binding happens.
    void SetUp() override {
        region->setParts({second, moves, results});
        region->bindDraft(draft);
    }
    // The form is never shown here, so isVisible() on the row would stay false; the check
    // therefore reads the draft's flag. A failed ASSERT leaves only this helper, not the calling
    // test.
    void useTwoRows(bool two) {
        second->setVisible(two);
        ASSERT_EQ(draft.route().twoRows, two);
    }
    // Every field gets its own value, so a swapped one shows up: stored("p") has parts p1 to p8, x
    // "px", y "py" and detail "p 2층".
    static StoredAddress stored(const QString& tag) {
        StoredAddress a;
        for (int n = 1; n <= 8; ++n)
            a.parts.append(tag + QString::number(n));
        a.x = tag + QStringLiteral("x");
        a.y = tag + QStringLiteral("y");
        a.detail = tag + QStringLiteral(" 2층");
        return a;
    }
};

using PointOf = std::function<QString&(DraftRoute&)>;

TEST_F(AddressAlone, EachPointAndDetailEditAndItsDraftFieldFollowEachOther) {
    struct Case {
        const char* name;
        QLineEdit* edit;
        // Returns a reference into whichever route it is given, so one accessor serves both the
        // expected copy and the live draft. The lambdas spell out QString& because a deduced
        // return type would be a copy.
        PointOf field;
    };
    const Case cases[] = {
        {"cxtEndXval", region->cxtEndXval, [](DraftRoute& r) -> QString& { return r.row1.x; }},
        {"cxtEndYval", region->cxtEndYval, [](DraftRoute& r) -> QString& { return r.row1.y; }},
        {"cxedEtc", region->cxedEtc, [](DraftRoute& r) -> QString& { return r.row1.detail; }},
        {"cxtEndXval2", second->cxtEndXval2, [](DraftRoute& r) -> QString& { return r.row2.x; }},
        {"cxtEndYval2", second->cxtEndYval2, [](DraftRoute& r) -> QString& { return r.row2.y; }},
        {"cxedEtc2", second->cxedEtc2, [](DraftRoute& r) -> QString& { return r.row2.detail; }},
    };
    for (const Case& c : cases) {
        // Copied before the edit changes, so values left by earlier cases are part of the
        // expectation and the whole-route comparison catches a write to a wrong field.
        DraftRoute expected = draft.route();
        c.edit->setText(QStringLiteral("127.0301"));
        c.field(expected) = QStringLiteral("127.0301");
        EXPECT_EQ(draft.route(), expected) << c.name << ": only its own field changes";

        // The opposite direction, with a value different from the one just typed, so the edit has
        // to change to pass.
        draft.editRoute([&](DraftRoute& r) { c.field(r) = QStringLiteral("37.5001"); });
        EXPECT_EQ(c.edit->text(), QStringLiteral("37.5001")) << c.name;
        for (const Case& other : cases) {
            // A copy is needed because the accessor takes a non-const route.
            DraftRoute route = draft.route();
            EXPECT_EQ(other.edit->text(), other.field(route)) << c.name << " left " << other.name;
        }
    }
}

TEST_F(AddressAlone, TheRouteLabelsShowTheDraftAndTheSecondRowTellsTwoRows) {
    draft.editRoute([](DraftRoute& r) {
        r.startFront = QStringLiteral("서울│강남구│역삼동│");
        r.startReal = QStringLiteral("a│b│c│d│e");
        r.destFront = QStringLiteral("서울│서초구│서초동│");
        r.destReal = QStringLiteral("f│g│h│i│j");
    });
    EXPECT_EQ(region->lbStartAreaFront->text(), draft.route().startFront);
    EXPECT_EQ(region->lbStartAreaReal->text(), draft.route().startReal);
    EXPECT_EQ(region->lbEndAreaFront->text(), draft.route().destFront);
    EXPECT_EQ(region->lbEndAreaReal->text(), draft.route().destReal);
    // Shows, hides and shows the row again, so a flag that followed in one direction only would
    // fail.
    for (bool two : {true, false, true})
        useTwoRows(two);
}

TEST_F(AddressAlone, AStoredAddressGoesIntoItsRowAndTheLabelsOfItsEndOfTheRoute) {
    struct Case {
        int target;
        RouteEnd end;
        bool twoRows;
    };
    // Row 1 is paired with both ends, and so is row 2, so the labels must follow the end passed in
    // and not the row number.
    const Case cases[] = {
        {1, RouteEnd::Destination, false}, {1, RouteEnd::Start, true}, {2, RouteEnd::Destination, true},
        {2, RouteEnd::Start, true},        {1, RouteEnd::Start, false},
    };
    for (const Case& c : cases) {
        const QString at = QStringLiteral("row %1 end %2 two %3").arg(c.target).arg(int(c.end)).arg(c.twoRows);
        useTwoRows(c.twoRows);
        // Starts each case from an empty route, or the checks for an untouched other row and other
        // end would meet values from the case before. The two-row flag is kept to match the row
        // set just above.
        draft.setRoute([&] {
            DraftRoute r;
            r.twoRows = c.twoRows;
            return r;
        }());
        const StoredAddress a = stored(QStringLiteral("p"));
        region->putStoredAddress(c.target, a, c.end);

        const DraftRoute& r = draft.route();
        const DraftPoint& point = c.target == 1 ? r.row1 : r.row2;
        const DraftPoint& other = c.target == 1 ? r.row2 : r.row1;
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        EXPECT_EQ(point, (DraftPoint{a.x, a.y, a.detail})) << at.toStdString();
        EXPECT_EQ(other, DraftPoint{}) << at.toStdString();
        const bool start = c.end == RouteEnd::Start;
        EXPECT_EQ(start ? r.startFront : r.destFront, a.front()) << at.toStdString();
        EXPECT_EQ(start ? r.startReal : r.destReal, a.real()) << at.toStdString();
        EXPECT_TRUE((start ? r.destFront : r.startFront).isEmpty()) << at.toStdString();
        EXPECT_TRUE((start ? r.destReal : r.startReal).isEmpty()) << at.toStdString();

        QLabel* area = c.target == 1 ? region->lblEndAreaName : second->lblEndAreaName2;
        QLabel* detail = c.target == 1 ? region->lblEndDetailName : second->lblEndDetailName2;
        QPlainTextEdit* memo = c.target == 1 ? region->memArea1 : second->memArea2;
        EXPECT_EQ(area->text(), a.areaName()) << at.toStdString();
        EXPECT_EQ(detail->text(), a.detailName()) << at.toStdString();
        EXPECT_EQ(memo->toPlainText(), a.areaName() + QLatin1Char(' ') + a.detailName()) << at.toStdString();
        // All cases store the same address, so text left in a row could make a later case pass
        // without being written.
        region->clearRowTexts();
    }
}

TEST_F(AddressAlone, TheMoveButtonsCarryARowToTheOtherThroughTheDraft) {
    useTwoRows(true);
    const StoredAddress a = stored(QStringLiteral("s"));
    region->putStoredAddress(1, a, RouteEnd::Start);

    // Row 1 goes to row 2. It is a move and not a copy: the source point, its route labels and its
    // area name must end up empty.
    moves->cxButton22->click(); // the start becomes the destination
    EXPECT_EQ(draft.route().row2, (DraftPoint{a.x, a.y, a.detail}));
    EXPECT_EQ(draft.route().row1, DraftPoint{});
    EXPECT_EQ(draft.route().destFront, a.front());
    EXPECT_EQ(draft.route().destReal, a.real());
    EXPECT_TRUE(draft.route().startFront.isEmpty());
    EXPECT_TRUE(draft.route().startReal.isEmpty());
    EXPECT_EQ(second->lblEndAreaName2->text(), a.areaName());
    EXPECT_TRUE(region->lblEndAreaName->text().isEmpty());

    moves->cxButton20->click(); // and back
    EXPECT_EQ(draft.route().row1, (DraftPoint{a.x, a.y, a.detail}));
    EXPECT_EQ(draft.route().row2, DraftPoint{});
    EXPECT_EQ(draft.route().startFront, a.front());
    EXPECT_TRUE(draft.route().destFront.isEmpty());
    EXPECT_EQ(region->memArea1->toPlainText(), a.areaName() + QLatin1Char(' ') + a.detailName());
    EXPECT_TRUE(second->memArea2->toPlainText().isEmpty());
}

TEST_F(AddressAlone, ThePointsWrittenWhileHeldShowButTellNoChange) {
    // The order matters below: index 0 is cxTextGubun, which writeAll does not touch, and the four
    // coordinate edits follow.
    const QList<QLineEdit*> points = region->pointEdits();
    ASSERT_EQ(points, (QList<QLineEdit*>{region->cxTextGubun, region->cxtEndXval, region->cxtEndYval,
                                         second->cxtEndXval2, second->cxtEndYval2}));
    // QSignalSpy cannot be copied or moved, so the vector holds pointers; spies share their index
    // with points.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (QLineEdit* edit : points)
        spies.push_back(std::make_unique<QSignalSpy>(edit, &QLineEdit::textChanged));
    const auto writeAll = [this](const QString& v) {
        draft.editRoute([&](DraftRoute& r) { r.row1.x = r.row1.y = r.row2.x = r.row2.y = v; });
    };
    {
        // The hold lasts as long as this object, so it needs a name; a discarded temporary would
        // release it before the write.
        const auto held = region->holdPointSignals();
        writeAll(QStringLiteral("1"));
    }
    for (QLineEdit* edit : points.mid(1))
        EXPECT_EQ(edit->text(), QStringLiteral("1")) << edit->objectName().toStdString();
    for (const auto& spy : spies)
        EXPECT_EQ(spy->count(), 0);
    // The value must differ from "1", since QLineEdit emits textChanged only on a real change.
    // Spies count from their creation, so exactly 1 also shows that no held signal was delivered
    // late.
    writeAll(QStringLiteral("2"));
    for (int i = 1; i < points.size(); ++i)
        EXPECT_EQ(spies[std::size_t(i)]->count(), 1) << points[i]->objectName().toStdString();
}

} // namespace
