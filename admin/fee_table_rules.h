#pragma once
// The rules of the editors' fee tables without their windows: the tariff tables by hour,
// distance and destination (a store's delivery fees, a branch's quick-service fees), the
// store's charge bands (goods-price surcharge, service-charge subsidy, management fee) and
// the branch's errand charges. Each table family is one set of rules; what differs between
// its members is data.
#include "core/session/velmor_error.h"
#include "core/wire/wire_row.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace fees {

// A reply row that a table cannot read; the load ends and says so in the daily log.
class FeeRowError : public VelmorError {
public:
    using VelmorError::VelmorError;
};

inline const QString kNoBranchInfo = QStringLiteral("지사정보가 없습니다.\r\n창을닫고 다시 해주시기 바랍니다.");
inline const QString kNoStoreInfo = QStringLiteral("가맹점정보가 없습니다.\r\n창을닫고 다시 해주시기 바랍니다.");
inline const QString kSaved = QStringLiteral("정상적으로 저장되었습니다.");
inline const QString kModified = QStringLiteral("정상적으로 수정되었습니다.");
inline const QString kDeleteFailed = QStringLiteral("삭제하는데 실패하였습니다.\r\n");
inline const QString kSaveFailed = QStringLiteral("저장하는데 실패하였습니다.\r\n");

// What an amount of these tables may reach, as the order's amounts may: the server refuses more.
constexpr qint64 kMaxMoney = 999999999;
inline const QString kMoneyPastBound = QStringLiteral("금액과 건수는 999,999,999까지 입력할 수 있습니다.\r\n");
// The refusal of the first amount past the bound; empty when none is.
QString moneyPastBound(const QStringList& amounts);

// Amounts as the tables send them: separators removed, rounded to whole won.
QString wholeWon(const QString& text);
// "1,500" as the grids show a whole amount; 0 for a text that is not a number.
QString groupedWon(const QString& text);
// A whole number the way the band checks read it: separators removed, 0 when unreadable.
qint64 wholeOrZero(const QString& text);

// A request's values by their wire names.
using NamedValues = QList<std::pair<QString, QString>>;

// ---- tariff tables ----

enum class TariffKind { Store, Branch };

// What differs between the store's delivery-fee table and the branch's quick-service table.
struct TariffTableDef {
    TariffKind kind;
    QString caption;
    QString feeCaption;
    QString surchargeCaption;
    QString insertCaption;
    QString listProc;
    QString listDump;
    QString listReplyDump;
    QString listNoData;      // after the owner's name
    QString addProc;
    QString addDump;
    QString addRefusalPrefix;
    QString addNoData;
    QString deleteProc;
    QString deleteDump;
    QString deleteNoData;
    QString noSelection;     // after the owner's name
};
const TariffTableDef& storeTariffTable();
const TariffTableDef& branchTariffTable();

// The edit fields as typed.
struct TariffForm {
    QString hourFrom;
    QString hourTo;
    QString kmFrom;
    QString kmTo;
    QString dest;
    QString fee;
    QString surchargeFee;
};

enum class TariffFocus { None, HourFrom, HourTo, Fee, Surcharge };
struct TariffRefusal {
    QString text;   // empty: the band may go
    TariffFocus focus = TariffFocus::None;
    explicit operator bool() const { return !text.isEmpty(); }
};

// Checks 1 to 5 of a band (paired ranges, something given, both hours 0 to 23), then a distance
// range that runs upwards in tenths of a kilometre and fees that read as amounts within the
// money bound.
TariffRefusal tariffBandRefusal(const TariffForm& form);
// The add checks in the table's own order, the owner codes among them, then the range and fees.
TariffRefusal tariffAddRefusal(const TariffTableDef& def, const TariffForm& form, const QString& brCode,
                               const QString& stCode);

// "07" goes as "7".
QString plainHour(const QString& text);
// "22:00 ~ 03:59".
QString hourRangeText(int from, int to);
// The hour fields a grid row's hour column gives back: characters 1-2 and 9-10.
QStringList hoursOfRangeText(const QString& range);

// Grid columns: hour range, destination, km from, km to, fee, surcharged fee, then the hidden key.
enum TariffColumn { TcHours, TcDest, TcKmFrom, TcKmTo, TcFee, TcSurcharge, TcKey, TariffColumns };
// A reply row as the grid shows it; throws FeeRowError for a short row or hours that are not
// whole numbers. Rows of fewer than two columns are the caller's to skip.
QStringList tariffGridRecord(const WireRow& reply);

// The add request's values: the store table sends both codes, the branch table its own.
NamedValues tariffAddValues(const TariffTableDef& def, const TariffForm& form, const QString& brCode,
                            const QString& stCode, const QString& userId);
// The change request's values (store table): the band and its key.
NamedValues tariffChangeValues(const TariffForm& form, const QString& key);

// ---- store charge bands ----

struct BandGridColumn {
    QString caption;
    QString reply;     // the reply column it shows
    bool grouped;      // whole number with separators; otherwise as received
};

struct BandMemberDef {
    QString className;
    QString caption;
    QString bandLabel;
    QString bandNote;              // beside the range
    QString amount1Label;
    QString amount2Label;          // empty: the member has one amount
    QString amount2Note;           // beside the second amount
    bool amount2Percent = false;
    // The wire names of the band's range and amounts, in the requests and the list alike.
    QString fromName;
    QString toName;
    QString amount1Name;
    QString amount2Name;           // empty: the member has one amount
    QList<BandGridColumn> columns; // grid order; the hidden key follows them
    int amount2Column = -1;        // grid column of the second amount
    QString listProc;
    bool listEmptySecond = false;  // the list request carries an empty second value
    QString listDump;
    QString listNoData;
    QString addCaption;
    QString checkRangeEmpty;
    QString checkRangeOrder;
    QString checkAmountEmpty;
    QString addProc;
    QString addDump;
    QString addNoData;
    bool hasModify = false;        // "수정" beside "삭제"
    QString changeProc;             // deletes (flag "0") or changes (flag "1") the keyed band
    QString changeDump;
    QString noSelection;
    // The change's no-data text is this, the button's word ("삭제" or "수정") and the failure.
    QString changeNoDataPrefix;
};

const BandMemberDef& surchargeBands();
const BandMemberDef& supportBands();
const BandMemberDef& adminBands();

// Grid columns every member shares: from, to, first amount.
enum BandColumn { BcFrom, BcTo, BcAmount1 };

struct BandForm {
    QString from;
    QString to;
    QString amount1;
    QString amount2;
};

// A box of the band whose text reads as no amount; empty when every box reads.
QString bandUnreadable(const BandForm& form);
// The add checks (the band's boxes read as amounts before the range is compared), then amounts
// within the money bound; empty when the band may go.
QString bandAddRefusal(const BandMemberDef& def, const BandForm& form, const QString& stCode);
// A reply row as the member's grid shows it, the key last; throws FeeRowError for a short row.
QStringList bandGridRecord(const BandMemberDef& def, const WireRow& reply);
// The change request's texts for the button's word: a refused page and an empty reply.
QString bandChangeRefusal(const QString& word, const QString& code);
QString bandChangeNoData(const BandMemberDef& def, const QString& word);
// The values of the member's add or change request (proc), each by the name the request gives it.
NamedValues bandRequestValues(const BandMemberDef& def, const QString& proc, const BandForm& form,
                              const QString& stCode, const QString& key, const QString& userId,
                              const QString& flag);

// ---- errand charges ----

// Grid columns: name, description, charge, code.
enum ErrandColumn { EcName, EcDescription, EcCharge, EcCode };
// A reply row as the grid shows it; throws FeeRowError for a row of two or three columns.
QStringList errandGridRecord(const WireRow& reply);

} // namespace fees
