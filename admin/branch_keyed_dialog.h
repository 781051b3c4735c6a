#pragma once
// The branch editor's settings dialogs (representative numbers, quick-service and errand
// charges) are keyed by the branch the editor shows: each opening sets the keys and, where the
// dialog has a list, loads it.
#include <QString>

class BranchKeyedDialog {
public:
    virtual ~BranchKeyedDialog() = default;
    virtual void setBranchKeys(const QString& brCode, const QString& hdCode, const QString& brName) = 0;
    virtual void loadList() {}
};
