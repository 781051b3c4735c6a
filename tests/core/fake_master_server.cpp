/*
 * Answers master data requests inside the test process, without a network. The constructor gives
 * each procedure in kDownloadProcs a default reply and registers the object as the request sender;
 * the destructor takes it out again. SendRequest parses the request, records the procedure and its
 * values, and turns the stored reply into pages or into one of several failures. The builders in
 * fake_rows make single rows in which a value is known only by its position.
 */
#include "tests/core/fake_master_server.h"

#include "demo/server/reply_page.h"

namespace {

QString y(bool flag) { return flag ? QStringLiteral("Y") : QStringLiteral("N"); }

// Rows are chosen by procedure name alone. The codes tie the tables together: store 3000001
// appears again in the menu groups, the goods, the extra charges and the phone list, so changing a
// code here means changing it in the other tables as well.
DbRows defaultRows(const QString& proc) {
    using namespace fake_rows;
    if (proc == QLatin1String("SP_CSC_0102_V_20140116"))
        return {branch(QStringLiteral("20001"), QStringLiteral("강남지사"), QStringLiteral("01")),
                branch(QStringLiteral("20002"), QStringLiteral("서초지사"), QStringLiteral("01"))};
    if (proc == QLatin1String("SP_CSC_0115_GET_ST_GRP_LIST"))
        return {{QStringLiteral("3000001"), QStringLiteral("대표메뉴"), QStringLiteral("1")}};
    if (proc == QLatin1String("SP_CSC_0116_GET_ST_GRP_GOODS"))
        return {{QStringLiteral("대표메뉴"), QStringLiteral("3000001"), QStringLiteral("G00001")}};
    // The three goods differ in their sell and listA flags: both set, sell only, and listA only.
    // The third also belongs to the other store.
    if (proc == QLatin1String("SP_CSC_0104_V_20140113"))
        return {goods(QStringLiteral("G00001"), QStringLiteral("3000001"), QStringLiteral("김치찌개"), true, true),
                goods(QStringLiteral("G00002"), QStringLiteral("3000001"), QStringLiteral("된장찌개"), true, false),
                goods(QStringLiteral("G00003"), QStringLiteral("3000002"), QStringLiteral("짜장면"), false, true)};
    if (proc == QLatin1String("SP_CSC_0113_GET_ST_C_ADD_LIST"))
        return {{QStringLiteral("3000001"), QStringLiteral("0"), QStringLiteral("9999"), QStringLiteral("1000"),
                 QStringLiteral("0")}};
    // The second store leaves out van, tel050 and card, so it takes the default arguments of the
    // declaration.
    if (proc == QLatin1String("SP_CSC_0105_V_20140127"))
        return {store(QStringLiteral("3000001"), QStringLiteral("강남 한식당"), true, true, QStringLiteral("01"),
                      QStringLiteral("0505-300-1000"), true),
                store(QStringLiteral("3000002"), QStringLiteral("역삼 중화반점"), false, true)};
    if (proc == QLatin1String("SP_CSC_0110_GET_BR_TEL_LIST"))
        return {{QStringLiteral("20001"), QStringLiteral("02-555-0101"), QStringLiteral("1"),
                 QStringLiteral("강남지사")}};
    if (proc == QLatin1String("SP_CSC_0111_GET_ST_TEL_LIST"))
        return {{QStringLiteral("20001"), QStringLiteral("3000001"), QStringLiteral("02-500-1000"),
                 QStringLiteral("02"), QStringLiteral("강남 한식당"), QStringLiteral("가맹점")},
                {QStringLiteral("10001"), QStringLiteral("20001"), QStringLiteral("02-555-8282"),
                 QStringLiteral("01"), QStringLiteral("강남 한식당"), QStringLiteral("지사대표")}};
    // The request's parameters play no part in the choice, so the BK rows come back whatever kind
    // of code was asked for.
    if (proc == QLatin1String("SP_SYS_0205_GET_CODE_LIST"))
        return {{QStringLiteral("BK"), QStringLiteral("004"), QStringLiteral("1"), QStringLiteral("국민은행"),
                 QStringLiteral("Y"), QString()},
                {QStringLiteral("BK"), QStringLiteral("088"), QStringLiteral("2"), QStringLiteral("신한은행"),
                 QStringLiteral("Y"), QString()}};
    // An unlisted name gets an empty table rather than an error.
    return {};
}

// The page builder produces UTF-8 bytes while senders hand out strings. The order of the pages is
// kept.
QStringList toStrings(const QList<QByteArray>& pages) {
    QStringList out;
    for (const QByteArray& p : pages)
        out.append(QString::fromUtf8(p));
    return out;
}

} // namespace

// The constructor walks this list, so a new procedure needs its name here as well as a branch in
// defaultRows. With the name alone its reply has no rows; with the branch alone the rows are not
// used.
const QStringList kDownloadProcs = {
    QStringLiteral("SP_CSC_0102_V_20140116"),        QStringLiteral("SP_CSC_0115_GET_ST_GRP_LIST"),
    QStringLiteral("SP_CSC_0116_GET_ST_GRP_GOODS"),  QStringLiteral("SP_CSC_0104_V_20140113"),
    QStringLiteral("SP_CSC_0113_GET_ST_C_ADD_LIST"), QStringLiteral("SP_CSC_0105_V_20140127"),
    QStringLiteral("SP_CSC_0110_GET_BR_TEL_LIST"),   QStringLiteral("SP_CSC_0111_GET_ST_TEL_LIST"),
    QStringLiteral("SP_SYS_0205_GET_CODE_LIST"),
};

namespace fake_rows {

// Gives 19 columns, with code and name at indexes 2 and 3 and area last. Inserting a value shifts
// the columns after it.
QStringList branch(const QString& code, const QString& name, const QString& area) {
    return {QStringLiteral("10001"), QStringLiteral("벨모르총판"), code, name, QStringLiteral("40001"),
            QStringLiteral("Y"), QStringLiteral("서울특별시 강남구 테헤란로 152"), QStringLiteral("정지사"),
            QStringLiteral("211-85-10001"), QStringLiteral("02-555-0101"), QStringLiteral("02-555-0109"),
            QStringLiteral("010-2000-0101"), QStringLiteral("농협 301-0101-2001-01"), QStringLiteral("3000"),
            QStringLiteral("127.047300"), QStringLiteral("37.517200"), QStringLiteral("01"), QStringLiteral("1.3"),
            area};
}

// Gives 42 columns. The arguments land far apart: code and name at indexes 1 and 2, the two agency
// flags at 10 and 11, van at 32, tel050 at 36 and card at 41, the last. The flags are written as
// "Y" or "N".
QStringList store(const QString& code, const QString& name, bool orderAgency, bool deliveryAgency, const QString& van,
                  const QString& tel050, bool card) {
    QStringList row = {QStringLiteral("20001"), code, name, QStringLiteral("대표"), QStringLiteral("110-81-20000"),
                       QStringLiteral("한식"), QStringLiteral("02-500-1000"), QStringLiteral("02-500-1000"),
                       QStringLiteral("010-3000-0000"), QString(), y(orderAgency), y(deliveryAgency), QString(),
                       QStringLiteral("09002200"), QStringLiteral("Y"), QStringLiteral("127.032888"),
                       QStringLiteral("37.497660"), QStringLiteral("10001"), QStringLiteral("01"),
                       QStringLiteral("서울특별시"), QStringLiteral("강남구"), QStringLiteral("역삼동"), QString(),
                       QStringLiteral("612-38"), QStringLiteral("언주로"), QStringLiteral("172"),
                       QStringLiteral("역삼프라자"), QStringLiteral("1층"), QStringLiteral("강남지사"),
                       QStringLiteral("40001"), QStringLiteral("20001"), QStringLiteral("2014-01-01"), van,
                       QStringLiteral("서울특별시 강남구 언주로 172"), QStringLiteral("store@velmor.example"),
                       QStringLiteral("Y"), tel050, QStringLiteral("1.3"), QStringLiteral("3000"),
                       QStringLiteral("10000"), QStringLiteral("5000"), y(card)};
    return row;
}

// Gives 23 columns. The row holds store before code, the reverse of the arguments, and since both
// are strings the compiler will not notice a swap. sell goes to index 4, name to 9 and listA to
// 20.
QStringList goods(const QString& code, const QString& store, const QString& name, bool sell, bool listA) {
    return {QStringLiteral("20001"), store, code, QStringLiteral("8000"), y(sell), QString(),
            QStringLiteral("10001"), QStringLiteral("01"), QStringLiteral("01"), name, QStringLiteral("1인분"),
            QStringLiteral("국내산"), QStringLiteral("Y"), QStringLiteral("강남 한식당"), QString(),
            QStringLiteral("찌개·탕"), QStringLiteral("0"), QStringLiteral("1.5"), QString(),
            QStringLiteral("8500"), y(listA), QStringLiteral("Y"), QStringLiteral("Y")};
}

} // namespace fake_rows

FakeMasterServer::FakeMasterServer() {
    for (const QString& proc : kDownloadProcs)
        replies_.insert(proc, FakeReply::of(defaultRows(proc)));
    // Registered last, when the replies are in place. The sender is held by address, so this
    // object has to live as long as requests may be sent.
    setRequestSender(this);
}

FakeMasterServer::~FakeMasterServer() {
    // Clears the sender only if it is still this object. When a second fake has been registered
    // since, destroying the first leaves the second in place.
    if (requestSender() == this)
        setRequestSender(nullptr);
}

// The return value tells whether the send worked, not whether the server accepted the request.
// errorCode is 0 on each path, also when false is returned, and the last two parameters are
// ignored.
bool FakeMasterServer::SendRequest(const QString& request, QStringList& pages, int& errorCode, bool, int) {
    errorCode = 0;
    RequestEnvelope env;
    if (!parseRequestEnvelope(request.toUtf8(), env))
        return false;
    // Recorded before the kind of reply is looked at, so refused and failed sends show up too. A
    // request that cannot be parsed has already returned and leaves no trace.
    calls_.append(env.procName);
    values_.insert(env.procName, env.values);
    const FakeReply reply = replies_.value(env.procName, FakeReply::of({}));
    // A positive page size in the reply overrides the one in the request: with 2 stored and 500
    // asked for, pages are cut at 2, while a stored 0 leaves 500 in force.
    const int pageSize = reply.pageSize > 0 ? reply.pageSize : env.paging;
    switch (reply.kind) {
    case FakeReply::Rows:
        pages = toStrings(buildReplyPages(QStringLiteral("1"), QString(), reply.rows, pageSize));
        return true;
    // The send itself succeeds; the refusal shows only in the code -7 and the message inside the
    // page, so the caller has to read the page to notice it.
    case FakeReply::Refused:
        pages = toStrings(buildReplyPages(QStringLiteral("-7"), QStringLiteral("조회 권한이 없습니다."), {}, pageSize));
        return true;
    case FakeReply::MalformedAfterRows: {
        QStringList good = toStrings(buildReplyPages(QStringLiteral("1"), QString(), reply.rows, pageSize));
        // The added page breaks off inside a tag and cannot be parsed. It comes after the good
        // ones, so a reader may already have taken rows when it fails.
        pages = good + QStringList{QStringLiteral("<Mirelo><Service")};
        return true;
    }
    // Success with an empty list, unlike a reply without rows, which still goes through the page
    // builder.
    case FakeReply::NoPages:
        pages.clear();
        return true;
    // Leaves pages as the caller passed it, so old content may still be there.
    case FakeReply::FailedSend:
        return false;
    }
    // Reached only by a kind that has no case above; it counts as a failed send.
    return false;
}
