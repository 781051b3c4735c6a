#pragma once
// The page 공유관리 of the organisation window: which branches receive the orders of an
// ordering branch, after how many seconds and at what settlement ratio.
#include <QObject>

class ListGrid;
namespace Ui {
class TfrmCMP;
}

class OrgSharePage : public QObject {
    Q_OBJECT
public:
    OrgSharePage(Ui::TfrmCMP& ui, QObject* parent);

    // When the window is shown: the ordering branches and the receiving distributors.
    void open();
    void proc_ShareSave(int mode);

    ListGrid* orderingBranches() const { return from_; }
    ListGrid* shares() const { return shares_; }
    ListGrid* receivableBranches() const { return to_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadDistributors();
    void loadReceivableBranches();
    void loadShareList();
    void orderingBranchChosen();
    void receivingBranchChosen();
    void shareChosen();
    void clearFields();
    void setFields(const QString& hdName, const QString& brName, const QString& hdCode, const QString& brCode,
                   int seconds, int ratio);
    void ratioLeft();
    QString orderingBranchCode() const;

    Ui::TfrmCMP& ui_;
    ListGrid* from_;
    ListGrid* shares_;
    ListGrid* to_;
};
