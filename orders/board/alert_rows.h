#pragma once
// The rows of the alert window (알림): which reply fields its columns show, and how an order
// that is already listed is told apart from a changed one.
#include <QString>
#include <QStringList>

// Columns of the alert window's grid.
enum AlertColumn {
    kAlertPrintButton = 0,
    kAlertEditButton = 1,
    kAlertConfirmButton = 2,
    kAlertFirstText = 3,     // 순번: the first column written from the reply row
    kAlertCustomerTel = 5,   // 고객연락처
    kAlertOrderNo = 17,      // 접수번호, hidden: the row's key
    kAlertChangeCount = 20,  // 수정횟수
    kAlertEvent = 24,        // 팝업종류, hidden
    kAlertColumnCount = 25,
};

// The headers of the 25 columns.
const QStringList& alertHeaders();
// The columns hidden from the start (현금 to 요금, 팝업종류).
bool alertColumnHidden(int column);

// Whether the user may see the customer's number whole: the rule of the board's 고객번호1.
struct AlertMasking {
    QString userType, hdCode, brCode;
    bool todayRight = false;    // menu right 20102
    bool earlierRight = false;  // menu right 20103

    // The logged-in user's.
    static AlertMasking currentUser();
};

// Columns 3 to 24 of the row for an order's reply row (96 fields) and event kind.
QStringList alertCells(const QStringList& row, int event, const AlertMasking& masking);

// The buttons a row gets: kinds 1 to 7 and 19.
bool alertHasButtons(int event);
