/*
 * Turns reply rows into grid rows and dialog input into a checked request, without touching a
 * window. A save is meant to pass saveRefusal first and then saveRequest, which does no checking
 * of its own. Both take the number through sentNumber, so the length that is checked is the length
 * that is sent.
 */
#include "admin/tel_numbers.h"

#include "core/text/phone_text.h"

namespace tel {

namespace {
constexpr int kMaxDigits = 15;
const QString kDash = QStringLiteral("-");

// " 02-123-4567 " becomes "021234567".
QString withoutDashes(const QString& text) { return QString(text.trimmed()).remove(kDash); }
} // namespace

QString numberCaption(Owner owner, bool connectionTab) {
    if (owner == Owner::Branch)
        return QStringLiteral("지사번호");
    return connectionTab ? QStringLiteral("050연결번호") : QStringLiteral("대표번호");
}

QString kindCaption(Owner owner) {
    return owner == Owner::Branch ? QStringLiteral("전화구분") : QStringLiteral("가맹점구분");
}

// For a store "03" gives an empty text like an unknown code, since only a branch has that kind.
QString kindText(const QString& code, Owner owner) {
    if (code == QLatin1String("01"))
        return QStringLiteral("주문");
    if (code == QLatin1String("02"))
        return QStringLiteral("배달");
    if (code == QLatin1String("03") && owner == Owner::Branch)
        return QStringLiteral("퀵");
    return {};
}

QStringList gridRow(const WireRow& reply, int position, Owner owner) {
    const QString use = reply[u"useYn"];
    // Starts with ColumnCount empty texts, so each column can be assigned by its index.
    QStringList row(ColumnCount);
    row[Position] = QString::number(position);
    row[Tel050] = FormatPhoneNumber(reply[u"tel050"]);
    row[Number] = FormatPhoneNumber(reply[u"tel"]);
    row[Kind] = kindText(reply[u"telKind"], owner);
    row[Memo] = reply[u"memo"];
    // Keeps the first ten characters, so "2020-01-02 10:30" shows as "2020-01-02"; a shorter text
    // stays whole.
    row[RegDate] = reply[u"regDate"].left(10);
    // A flag other than "Y" or "N" shows nothing, and unusedRow then treats the row as in use.
    row[Use] = use == QLatin1String("Y") ? QStringLiteral("사용") : use == QLatin1String("N") ? QStringLiteral("미사용")
                                                                                            : QString();
    row[Index] = reply[u"telKey"];
    return row;
}

// Compares the shown word, so it must match the one gridRow writes. value() gives an empty text
// for a row that is too short, which reads as not unused.
bool unusedRow(const QStringList& row) { return row.value(Use) == QStringLiteral("미사용"); }

QString actionWord(int mode) {
    switch (mode) {
    case Add: return QStringLiteral("추가");
    case Change: return QStringLiteral("수정");
    default: return QStringLiteral("삭제");
    }
}

QString sentNumber(const SaveInput& in) { return withoutDashes(in.number); }

// On the store's first tab the result is empty even if tel050 holds text, so that text is neither
// measured nor sent.
QString sentTel050(Owner owner, const SaveInput& in) {
    if (owner == Owner::Store && !in.connectionTab)
        return {};
    return withoutDashes(in.tel050);
}

QString saveRefusal(Owner owner, const SaveInput& in) {
    // A change or deletion is addressed by the focused row's key, which an addition does not need.
    if (in.mode != Add && !in.rowFocused)
        return QStringLiteral("선택된 전화정보가 없습니다.");
    // Measured without dashes, so "-" alone counts as empty.
    const QString number = sentNumber(in);
    if (owner == Owner::Branch) {
        if (number.isEmpty())
            return QStringLiteral("대표번호 정보가 없습니다.");
        if (number.size() > kMaxDigits)
            return QStringLiteral("대표번호의 길이는 - 부호를 제외하고 15자리입니다.");
        // The branch dialog measures its 050 field as it stands.
        if (in.tel050.trimmed().size() > kMaxDigits)
            return QStringLiteral("050번호의 길이는 - 부호를 제외하고 15자리입니다.");
        return {};
    }
    // The store's checks run in another order than the branch's: lengths first, the missing number
    // last. The order decides which message appears when several checks fail.
    if (sentTel050(owner, in).size() > kMaxDigits)
        return QStringLiteral("050번호 길이는 - 를 제외한 15자리까지 입니다.");
    if (number.size() > kMaxDigits)
        return QStringLiteral("대표번호 길이는 - 를 제외한 15자리까지 입니다.");
    if (number.isEmpty())
        return in.connectionTab ? QStringLiteral("050연결번호 정보가 없습니다.") : QStringLiteral("대표번호 정보가 없습니다.");
    return {};
}

// A deletion gives "N" whatever the check box says.
QString useFlag(const SaveInput& in) {
    return in.mode == Delete || in.unusedChecked ? QStringLiteral("N") : QStringLiteral("Y");
}

SaveRequest saveRequest(Owner owner, const QString& ownerCode, const QString& userId, const SaveInput& in) {
    const bool branch = owner == Owner::Branch;
    // The branch's 050 number keeps its dashes, in line with how saveRefusal measures it:
    // "050-1234-5678" counts as 13 characters. The store's is sent without them.
    const QString tel050 = branch ? in.tel050.trimmed() : sentTel050(owner, in);
    const QString memo = in.memo.trimmed();
    const QString owned = branch ? QStringLiteral("brCode") : QStringLiteral("stCode");
    if (in.mode == Add)
        return {branch ? QStringLiteral("SP_CSC_0307_PUT_BR_TEL_INFO")
                       : QStringLiteral("SP_CSC_0316_PUT_ST_TEL_INFO"),
                {{owned, ownerCode},
                 {"tel", sentNumber(in)},
                 {"telKind", in.kind},
                 {"userId", userId},
                 {"tel050", tel050},
                 {"memo", memo}}};
    // Change and deletion share this call; a deletion differs only in that its use flag is always
    // "N". The key tells the server which number is meant, as the number itself may be what
    // changes.
    return {branch ? QStringLiteral("SP_CSC_0308_MOD_BR_TEL_INFO")
                   : QStringLiteral("SP_CSC_0317_MOD_ST_TEL_INFO"),
            {{owned, ownerCode},
             {"tel", sentNumber(in)},
             {"telKind", in.kind},
             {"useYn", useFlag(in)},
             {"tel050", tel050},
             {"memo", memo},
             {"telKey", in.index}}};
}

} // namespace tel
