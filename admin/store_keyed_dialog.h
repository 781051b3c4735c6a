#pragma once
// The store editor's settings dialogs (deliverable neighbourhoods, tariffs, bands, fees,
// representative numbers) are keyed by the store the editor shows: each opening sets the keys
// and, where the dialog has a list, loads it.
#include <QString>

class StoreKeyedDialog {
public:
    virtual ~StoreKeyedDialog() = default;
    virtual void setStoreKeys(const QString& brCode, const QString& stCode, const QString& stName,
                              const QString& tel050) = 0;
    virtual void loadList() {}
};
