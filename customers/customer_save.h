#pragma once
// The customer editor's save as it goes out: the checks before it and the request, apart
// from the dialog so that the rules can be tested without one.
#include "core/link/request.h"

#include <QString>

// The editor's boxes as the save reads them.
struct CustomerSaveInput {
    bool storeUser = false;
    QString customerNo;      // "0" registers, anything else modifies; empty is refused
    QString groupNo;
    QString hdCode;          // the distributor and branch combos, or the hidden boxes of store users
    QString brCode;
    QString stCode;
    QString name;
    QString kindCode;        // "01" 일반, "02" 업소
    QString gradeCode;       // "01" .. "06"
    QString userId;
    QString mileage;
    QString memo;            // counsellor memo
    QString riderMemo;
    QString telephone;
    QString sms;             // "Y" or "N"
    QString sex;             // "M" or "F"
    QString ageBand;         // "0" .. "7"
    QString addressParam;    // eight parts joined by "│", empty when no address was chosen
    QString detail;
    QString x;
    QString y;

    bool registers() const;
};

struct CustomerSaveRefusal {
    QString text;
    QString category;
    bool refused() const { return !text.isEmpty(); }
};

// The first check the input fails, in the order the editor makes them; none when it may go out.
CustomerSaveRefusal customerSaveRefusal(const CustomerSaveInput& in, bool mayRegister, bool mayModify);

// The register or modify request of the input.
ProcCall customerSaveCall(const CustomerSaveInput& in);

// The nine address fields the save sends: the parameter's eight parts (eight empty ones when
// no address was chosen), then the detail.
QStringList customerAddressFields(const CustomerSaveInput& in);
