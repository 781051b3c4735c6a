#pragma once
// The goods editor's save as it goes out: the checks before it and the insert or update
// request, apart from the dialog so that the rules can be tested without one.
#include "core/link/request.h"

#include <QString>

// The editor's boxes as the save reads them.
struct GoodsSaveInput {
    bool insert = true;          // the goods name box is enabled
    QString storeCode;
    QString goodsNo;             // "0": a goods the master list does not hold yet
    QString goodsName;
    int kindIndex = -1;          // the kind combo's index, which is the kind table's index
    QString detailName;          // the detail combo's text
    double deliveryPrice = 0;    // store sale price
    QString deliveryStatus;      // "정상", "정지" or "종료"
    double orderPrice = 0;       // order-agency price
    QString orderStatus;
    double feeWon = 0;
    double feePercent = 0;
    bool essential = true;       // "필수"
    bool taxed = true;           // "과세"
    QString userId;
    QString stockInput;          // stock received as typed
    QString description;
};

struct GoodsSaveRefusal {
    QString text;
    QString category;
    bool refused() const { return !text.isEmpty(); }
};

// The first check the input fails, in the editor's order; none when it may go out.
GoodsSaveRefusal goodsSaveRefusal(const GoodsSaveInput& in, bool mayInsert);

// The insert (18 values) or update (15 values) request of the input.
ProcCall goodsSaveCall(const GoodsSaveInput& in);

// An amount as the save sends it: rounded to a whole number, halves away from zero.
QString wholeNumberText(double value);
