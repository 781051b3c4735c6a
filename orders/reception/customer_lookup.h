#pragma once
// The customer of an order: which branches or stores a call belongs to, the lookup by
// telephone number and what its reply row says, the customer save, and the mileage and
// recommendation requests of the customer popup. No widgets: the order window and its popup
// put these into their controls.
#include "core/link/request.h"
#include "orders/reception/lookup_rows.h"

#include <QList>
#include <QString>
#include <QStringList>

// Digits and the editing control characters (#3 copy, #8 back, #10, #13 Enter, #22 paste)
// reach a telephone edit; every other character is dropped.
bool telephoneCharKept(QChar c);

// The branch whose number (of any kind) was dialled; empty when the telephone table has none.
QString dialledBranch(const QString& dialledNo);
// The branches a call of order agency or quick service may belong to, parallel lists as
// cboBranch keeps them. selected is -1 when no branch is chosen (then no lookup follows).
struct BranchChoice {
    QStringList codes;
    QStringList names;
    int selected = -1;
};
// Order agency takes the branch of the dialled number when the telephone table knows it,
// else every branch with a number of kind "01"; quick service every branch with a number of
// kind "03", the dialled one selected when it is among them. Without it no branch is chosen
// until the errand's start is placed, which picks the branch nearest to it.
BranchChoice chooseCallBranches(bool quickService, const QString& dialledNo);

// The stores whose delivery-agency number is the calling number exactly.
struct CallerStore {
    QString brCode;
    QString brName;
    QString stName;
    QString stCode;
    QString startAddress;
};
struct CallerStores {
    QList<CallerStore> stores;
    int selected = -1;   // the store last picked in the store lookup when listed, else the first
};
CallerStores matchCallerStores(const QString& number, const QString& lastPickedStore);

// The lookup request: the telephone, the distributor, branch and store sent, and the
// kind word "1" (order agency or quick service of a user who is not a store user) or "2".
ProcCall customerLookupCall(const QString& telephone, const QString& hdCode, const QString& brCode,
                            const QString& stCode, const QString& kindWord);

// The first reply row of a lookup, read for the window and the popup.
struct CustomerFound {
    bool registered = false;     // false for a row of fewer than two columns
    QString name;
    QString kind;                // "01", "02" or another value that changes nothing
    int gradeIndex = 2;          // cboCuLevel's index
    int completed = 0;
    int cancelled = 0;
    QString mileage;             // "#,##0"
    QString counsellorMemo;
    QString smsConsent;          // "N", "Y" or another value that changes nothing
    QString sex;
    int ageIndex = 2;
    QString custNo;
    QString riderMemo;
    StoredAddress address;
    bool member = false;
    QString memberLabel;         // "비회원" or "회원(ID:… 추천인:…)"

    QString countsText() const;  // "total/completed"
    QString cancelRateText() const;
};
CustomerFound readCustomerRow(const WireRow& row);
// The reply's first row; an unregistered caller when the reply has none.
CustomerFound readCustomerRow(const ProcResult& reply);

// The customer as the popup holds it, for the save.
struct CustomerRecord {
    QString custNo;          // empty for a new customer
    QString hdCode;
    QString brCode;
    QString stCode;
    QString name;
    QString kind;            // "01" or "02"
    QString grade;           // "01" to "06"
    QString counsellorMemo;
    QString riderMemo;
    QString telephone;       // without "-"
    QString telephoneAsEntered;
    QString sms;             // "N" refused, "Y"
    QString sex;             // "M" or "F"
    QString ageIndex;
    QString serviceKind;     // "1" or "2"
    QString userId;
};
// "SP_CSC_0601_V_20130923_2" for a new customer, "SP_CSC_0603_V_20130923_2" for a known one.
ProcCall customerSaveCall(const CustomerRecord& customer);
// The customer number the save's reply gives; empty without a row.
QString savedCustomerNo(const ProcResult& reply);
// The plain-box text that stops a save; empty when the save may go.
QString customerSaveRefusal(const CustomerRecord& customer, bool storeUser);

// The mileage charge of the popup.
struct MileageCharge {
    QString custNo;
    QString telephone;
    QString amount;          // as typed; "," removed
    QString orderNo;
    QString memo;
    QString userId;
    QString hdCode;
    QString brCode;
};
ProcCall mileageChargeCall(const MileageCharge& charge);

// The checks before the charge panel opens, first failing wins; empty when all pass.
QString mileageChargeRefusal(const QString& custNo, const QString& callNumber, const QString& lookedUpNumber);

// The recommendation SMS: sender and target without "-", the user's store (levels 20 to
// 22, kind "1") or branch (kind "0").
struct InviteRequest {
    QString sender;
    QString target;
    QString code;
    QString kind;
};
InviteRequest inviteRequest(const QString& senderTel, const QString& callNumber, const QString& userType,
                            const QString& stCode, const QString& brCode);
QString inviteRefusal(const InviteRequest& invite, const QString& userType);
ProcCall inviteCall(const InviteRequest& invite);

// The mileage history: one record per reply row, No counted from 0.
ProcCall mileageHistoryCall(const QString& custNo, const QString& userKind);
QStringList mileageHistoryRecord(const WireRow& reply, int position);
