#pragma once
// The customer editor as the windows that open it see it. The editor belongs to customers/,
// which implements this; a caller opens it through the window registry ("Tfrm_CUT10") and
// names the customer through this interface, never through its header.
#include <QString>

class CustomerEditor {
public:
    virtual ~CustomerEditor() = default;
    // Group and number "0" register a new customer; any other number edits that customer.
    virtual void setCustomer(const QString& groupNo, const QString& customerNo) = 0;
};
