#pragma once
// The rows of the order window's lookup windows (past orders, customer list) as their grids
// keep them, and the stored addresses they hand back to the order window.
#include "core/link/request.h"
#include "core/wire/wire_row.h"

#include <QString>
#include <QStringList>
#include <optional>

// An address as a customer record or a past order stores it: the eight fields of the order
// window's address records (province, district, dong, village, parcel number, road name,
// building number, place), the coordinates and the free detail text.
struct StoredAddress {
    QStringList parts;   // eight; a missing part reads as empty
    QString x;
    QString y;
    QString detail;

    QString part(int n) const { return parts.value(n - 1); }   // n from 1
    QString areaName() const;     // P2 P3
    QString detailName() const;   // P4 P5 P8(P6,P7)
    QString front() const;        // P1│P2│P3│
    QString real() const;         // P4│P5│P6│P7│P8
};
// The address a reply row carries: its eight parts named partPrefix + "Province" … "Place",
// its detail and its coordinates.
StoredAddress storedAddressOf(const WireRow& row, QStringView partPrefix, QAnyStringView detail, QAnyStringView x,
                              QAnyStringView y);

// The past-orders grid: 16 shown columns, the reply's 51 columns hidden behind them and one
// hidden column more.
constexpr int kPastOrderColumns = 68;
constexpr int kPastOrderShown = 16;
QStringList pastOrderRecord(const WireRow& reply);
StoredAddress pastOrderArrival(const QStringList& record);
StoredAddress pastOrderDeparture(const QStringList& record);
// The row's background (VCL colour) by its 접수일자 against the business date-time text
// ("yyyy-mm-dd hh:nn:ss"): white below it, light blue from it up; none for a value shorter
// than ten characters, which keeps the grid's own.
std::optional<int> pastOrderColour(const QString& acceptDate, const QString& businessDateTime);

// The customer list: 22 columns (three of them buttons).
constexpr int kCustomerListColumns = 22;
namespace customer_list {
constexpr int BranchName = 0, Kind = 1, Name = 2, Telephone = 3, Address = 4, DepartureButton = 5,
              ArrivalButton = 6, BranchCode = 7, FirstPart = 8, X = 17, Y = 18, CustomerNo = 19, KindCode = 20,
              NoteButton = 21;
}
QStringList customerListRecord(const WireRow& reply);
StoredAddress customerListAddress(const QStringList& record);

// What the customer list searches by.
struct CustomerListQuery {
    QString hdCode;       // the distributor sent
    QString brCode;       // empty for "전체"
    QString userId;
    QString name;         // the name edit wins over the telephone edit
    QString telephone;
    bool individual = false;
    QString userType;
    QString callCenterCode;
};
ProcCall customerListCall(const CustomerListQuery& query);
