#pragma once
// What the order save decides from the window's content before and between its requests:
// the free row for the goods price that no goods row covers, the store groups (one order each
// in order agency), the service kind of the checked radio, the status each save action sends,
// the telephones and representative number of one order, and how a save reply page reads.
#include "core/link/request.h"

#include <QList>
#include <QString>
#include <optional>

// The save's modes, as the save actions pass them.
inline const QString kSaveMode = QStringLiteral("SAVE");
inline const QString kQuestionMode = QStringLiteral("QUESION");
inline const QString kWaitMode = QStringLiteral("DELAY");
inline const QString kOwnDeliveryMode = QStringLiteral("OWNER");
inline const QString kUpdateMode = QStringLiteral("UPDATE");
inline const QString kRefuseSmsMode = QStringLiteral("S");

// One row of the order goods grid as the save reads it.
struct SaveGoodsRow {
    QString name;
    QString unitPrice;
    QString quantity;
    QString sale;
    QString storeName;
    QString goodsCode;
    QString storeCode; // 제휴코드
    QString branch;    // 지사
    QString key() const { return storeCode + branch; }
};

// The goods of one store: one order of an order-agency save.
struct StoreGroup {
    QString storeCode;
    QString branchCode;
    QString storeName;
    QString key;
    qint64 goodsAmount = 0;
    QString firstName;
    int furtherRows = 0;
};

// The goods price less every row's sale price; above 0 a free row takes the rest, below 0 the
// rows cost more than the price and the save stops.
qint64 goodsPriceRest(qint64 goodsPrice, const QList<SaveGoodsRow>& rows);
// Groups in the order their keys first appear; rows without a store code belong to none.
QList<StoreGroup> storeGroups(const QList<SaveGoodsRow>& rows);

// "1" order agency, "2" delivery agency, "3" quick service; empty when no radio of the
// user's own class is checked (radios 1 to 3 are the counsellor's, 4 and 5 the store user's).
QString saveServiceKind(bool storeUser, const bool (&radioChecked)[5]);

// The status a new order is sent with; empty for the update, which sends none.
QString statusOfMode(const QString& mode, bool reserved);

// The first reply page of a save request. Rows are read whatever the return code: a code
// beginning "3 " or "4 " still carries the stored order's number.
struct SaveReplyPage {
    bool xml = false;
    QString code;
    Rows rows;
    bool numbered() const; // code "1", "3 …" or "4 …": the first row names the stored order
};
SaveReplyPage readSaveReplyPage(const QString& page);

// The telephones and representative number of one order, by service kind.
struct TelephoneInput {
    QString serviceKind;
    bool storeUser = false;
    bool update = false;
    QString customerTel;   // cxtCuTel
    QString callTel;       // cxtCallTelNum
    QString secondTel;     // cxtCuTel2
    QString lookedUpTel;   // cxtCuTel's hint: the number last looked up
    QString loadedRepTel;  // the representative number of the order being edited
    QString branchCode;    // BrCode of the order
    QString groupStoreCode;
};
struct TelephoneValues {
    QString customerTel;
    QString secondTel;
    QString dialledNo;
    QString storeNumber;
};
// dialledNo is the representative number kept for the window's slot; it is only filled here.
TelephoneValues telephoneValues(const TelephoneInput& in, const QString& dialledNo);
