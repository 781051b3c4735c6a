// The cash receipt without a window: whom a receipt is sent for by the loaded order's service
// kind, the card-accept envelope with its values escaped and its number masked for the dump,
// the reading of its answer and of the receipt rows.
#include "core/link/envelope.h"
#include "core/session/message_box.h"
#include "orders/reception/cash_receipt.h"
#include "orders/reception/order_wire.h"
#include "tests/orders/loaded_row.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

// Checks the steps of a receipt on values built in memory: the party is chosen from a loaded row,
// the envelope is built and masked, and the answer and the receipt row are read. Envelopes are
// parsed again through acceptOf(), so values are compared as a reader gets them and not in their
// escaped form. For the answers, page() wraps a code and a message in a reply document; it inserts
// both unescaped, so they must not contain characters special to XML.
QString page(const QString& code, const QString& message) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Mirelo><Service Name=\"Proc\" ID=\"CProc\">"
               "<Return Code=\"%1\" Message=\"%2\" /><Data CurPage=\"1\" HasMore=\"N\" /></Service>"
               "</Mirelo>")
        .arg(code, message);
}

TEST(CashReceipt, ThePartyFollowsTheLoadedServiceKind) {
    // Builds a row whose four codes all differ, so the result shows which column each value came
    // from. The returned reader captures the row by copy and stays valid after this lambda has
    // returned.
    const auto loadedWith = [](const QString& kind) {
        // Starts with one empty string per loaded column; the places are looked up by column name,
        // so the test does not depend on their order.
        QStringList row(loadedColumnCount());
        row[loadedPlace(u"serviceKind")] = kind;
        row[loadedPlace(u"brCode")] = QStringLiteral("B-own");
        row[loadedPlace(u"stCode")] = QStringLiteral("S-own");
        row[loadedPlace(u"groupBrCode")] = QStringLiteral("B-group");
        row[loadedPlace(u"groupStCode")] = QStringLiteral("S-group");
        return [row](QAnyStringView column) { return loadedField(row, column); };
    };
    const struct {
        const char* kind;
        const char* brCode;
        const char* stCode;
        const char* payType;
    } cases[] = {
        {"1", "B-group", "S-group", "1"},
        {"4", "B-group", "S-group", "1"},
        {"2", "B-own", "S-own", "1"},
        {"3", "B-own", "", "0"},
        // Another kind keeps what the dialog had from its last opening; the payment type is "1" again.
        {"5", "B-before", "S-before", "1"},
        {"", "B-before", "S-before", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Filled as if left from an earlier opening. For kind "5" the branch and store survive
        // while the payment type goes from "0" to "1"; for kind "1" all three are replaced, by
        // B-group, S-group and "1".
        CashReceiptParty party{QStringLiteral("B-before"), QStringLiteral("S-before"), QStringLiteral("0")};
        placeCashReceiptParty(party, loadedWith(QString::fromLatin1(c.kind)));
        EXPECT_EQ(party.brCode, QString::fromLatin1(c.brCode));
        EXPECT_EQ(party.stCode, QString::fromLatin1(c.stCode));
        EXPECT_EQ(party.payType, QString::fromLatin1(c.payType));
    }
}

CashReceiptRequest sampleRequest() {
    CashReceiptRequest r;
    r.orderNo = QStringLiteral("9026031000001");
    r.party = {QStringLiteral("20001"), QStringLiteral("S0001"), QStringLiteral("1")};
    r.userType = QStringLiteral("1");
    r.charge = QStringLiteral("15000");
    r.idNo = QStringLiteral("010-1234-5678");
    r.userId = QStringLiteral("branch30");
    return r;
}

// The document belongs to the caller because the returned node is only a handle into it and must
// not outlive it. The local buffer may go, since load_buffer copies it. A missing element yields
// an empty node whose attributes read as "", so a wrong path fails a comparison instead of
// crashing.
pugi::xml_node acceptOf(pugi::xml_document& doc, const QString& envelope) {
    const QByteArray utf8 = envelope.toUtf8();
    EXPECT_TRUE(doc.load_buffer(utf8.constData(), size_t(utf8.size())));
    return doc.child("Mirelo").child("Service").child("Data").child("Accept");
}

TEST(CashReceipt, TheEnvelopeCarriesTheOperationAndEveryValueEscaped) {
    CashReceiptRequest r = sampleRequest();
    // A raw quote would end the attribute early, and a raw < or & would make the document
    // ill-formed, so these characters test the escaping.
    r.userId = QStringLiteral("a\"b<c&");
    for (const bool issue : {true, false}) {
        r.issue = issue;
        const QString envelope = cashReceiptEnvelope(r);
        // Without a procedure name the server has only the Service ID to go by, so the ID has to
        // tell issue from cancel.
        EXPECT_FALSE(envelope.contains(QStringLiteral("Proc=")));
        pugi::xml_document doc;
        const pugi::xml_node accept = acceptOf(doc, envelope);
        const pugi::xml_node service = doc.child("Mirelo").child("Service");
        EXPECT_STREQ(service.attribute("Name").value(), issue ? "GoldPaperOK" : "GoldPaperCancel");
        EXPECT_STREQ(service.attribute("ID").value(), issue ? "C055" : "C056");
        QStringList values;
        // Collects the attributes in document order, so the comparison fixes their order and
        // number as well as their values. The memo keeps its dashes; the digits are extracted on
        // the server's side.
        for (pugi::xml_attribute a = accept.first_attribute(); a; a = a.next_attribute())
            values.append(QString::fromUtf8(a.name()) + QLatin1Char('=') + QString::fromUtf8(a.value()));
        EXPECT_EQ(values, (QStringList{"ord_no=9026031000001", "br_code=20001", "st_code=S0001",
                                       "user_type=1", "card_type=K", "pay_type=1", "charge=15000",
                                       "memo=010-1234-5678", "usr_id=a\"b<c&"}));
    }
}

TEST(CashReceipt, TheDumpShowsOnlyTheLastFourCharactersOfTheNumber) {
    // Dashes are masked like digits and the length is kept: 13 characters become nine stars and
    // 5678.
    EXPECT_EQ(maskIdNumber(QStringLiteral("010-1234-5678")), QStringLiteral("*********5678"));
    EXPECT_EQ(maskIdNumber(QStringLiteral("8001011234567")), QStringLiteral("*********4567"));
    // With four characters or fewer nothing lies before the last four, so the text comes back
    // unmasked.
    EXPECT_EQ(maskIdNumber(QStringLiteral("1234")), QStringLiteral("1234"));
    EXPECT_EQ(maskIdNumber(QString()), QString());

    const CashReceiptRequest r = sampleRequest();
    const QString masked = maskedCashReceiptEnvelope(r);
    EXPECT_FALSE(masked.contains(QStringLiteral("1234-5678")));
    pugi::xml_document doc;
    EXPECT_STREQ(acceptOf(doc, masked).attribute("memo").value(), "*********5678");
    // Nothing else differs from what goes out.
    EXPECT_EQ(QString(masked).replace(QStringLiteral("*********5678"), r.idNo), cashReceiptEnvelope(r));
}

TEST(CashReceipt, TheAnswerIsReadAsTheDialogShowsIt) {
    // No line at all means the request got no answer, which is told apart from a line that arrived
    // empty.
    EXPECT_EQ(cashReceiptOutcome({}), kReceiptSendFailed);
    EXPECT_EQ(cashReceiptOutcome({QString()}), kMalformedReply) << "a failed read leaves an empty line";
    // An empty outcome stands for success; other results are the text to show.
    EXPECT_EQ(cashReceiptOutcome({page(QStringLiteral("0000"), QStringLiteral("ok"))}), QString());
    EXPECT_EQ(cashReceiptOutcome({page(QStringLiteral("-1"), QStringLiteral("금액 오류"))}),
              QStringLiteral("-1 : 금액 오류"));
    // With an empty message the code stands alone, without the " : " separator used above.
    EXPECT_EQ(cashReceiptOutcome({page(QStringLiteral("1"), QString())}), QStringLiteral("1"))
        << "a procedure's success is not the envelope's";
    // This text is well-formed XML but has no Return element. It throws instead of giving a text,
    // so a caller has to handle XmlReadError besides the returned string.
    EXPECT_THROW(cashReceiptOutcome({QStringLiteral("<Mirelo><Service /></Mirelo>")}), XmlReadError);
}

TEST(CashReceipt, ARowOfTwoColumnsOrMoreIsAReceipt) {
    const ProcSchema& schema = procSchema(kCardInfoProc);
    const QStringList fullRow = {"9026", "01012345678", "15000", "1", ""};
    // The first column is the order number, which the result does not take over; number, amount
    // and customer type follow it.
    const CashReceipt full = cashReceiptOfRow(WireRow(schema, fullRow));
    EXPECT_TRUE(full.present);
    EXPECT_EQ(full.idNo, QStringLiteral("01012345678"));
    EXPECT_EQ(full.amount, QStringLiteral("15000"));
    EXPECT_EQ(full.custType, QStringLiteral("1"));
    // A single empty column stands for an order without a receipt. Amount and customer type then
    // become "0" rather than empty, the same values the slot holds after a cancel.
    const QStringList emptyRow = {QString()};
    const CashReceipt none = cashReceiptOfRow(WireRow(schema, emptyRow));
    EXPECT_FALSE(none.present);
    EXPECT_EQ(none.idNo, QString());
    EXPECT_EQ(none.custType, QStringLiteral("0"));
    EXPECT_EQ(none.amount, QStringLiteral("0"));
}

TEST(CashReceipt, TheStateCallAsksForTheReceiptRowsOfTheOrder) {
    const ProcCall call = cashReceiptInfoCall(QStringLiteral("9026"));
    EXPECT_EQ(call.proc(), kCardInfoProc);
    // U+2502 closes each value, so the empty second value shows as two separators in a row: 9026,
    // nothing, then "K,".
    EXPECT_TRUE(call.requestText().contains(QStringLiteral("Value=\"9026\u2502\u2502K,\u2502\"")))
        << call.requestText().toStdString();
    EXPECT_TRUE(call.requestText().contains(QStringLiteral("(?,?,?,?,?,?,?)")));
}

} // namespace
