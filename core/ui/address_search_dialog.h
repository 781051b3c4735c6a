#pragma once
// The address search dialog as the editors that open it see it. The dialog belongs to admin/,
// which implements AddressSearchDialog; the branch, store and customer editors implement
// AddressReceiver, and the dialog writes its result into the receiver its caller key names.
#include <QString>

class QLineEdit;
class QWidget;

// The opener's four fields that the dialog writes.
struct AddressFields {
    QLineEdit* allParam = nullptr;   // edtAddrAllParam: eight fields joined by "│"
    QLineEdit* mapX = nullptr;       // edtMapX
    QLineEdit* mapY = nullptr;       // edtMapY
    QLineEdit* shown = nullptr;      // edtAddr
};

class AddressReceiver {
public:
    virtual ~AddressReceiver() = default;
    virtual AddressFields addressFields() = 0;
};

class AddressSearchDialog {
public:
    virtual ~AddressSearchDialog() = default;
    // "CMPN02", "CMPN04" or "CUT10"; any other key makes 입력 write nothing.
    virtual void setCallerKey(const QString& key) = 0;
};

// Shows the program's one address dialog ("Tfrm_CMP011"), created with the main window as owner
// when it is missing so that it outlives the editor that first opened it, with the caller's key.
// Null while the class has not been registered.
QWidget* OpenAddressSearch(const QString& callerKey);
