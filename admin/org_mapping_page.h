#pragma once
// The page 멀티가맹점관리 of the organisation window: the stores mapped to a selected store,
// chosen among the stores that are in no mapping yet.
#include <QObject>

class ListGrid;
namespace Ui {
class TfrmCMP;
}

class OrgMappingPage : public QObject {
    Q_OBJECT
public:
    OrgMappingPage(Ui::TfrmCMP& ui, QObject* parent);

    void proc_MultiStoreListFill();
    void proc_MappingCandidateLoad();
    void proc_MappedStoreLoad();
    // 1 adds the chosen candidate, 3 deletes the chosen mapped store.
    void proc_MappingSave(int mode);

    ListGrid* selectedStores() const { return selected_; }
    ListGrid* mappedStores() const { return mapped_; }
    ListGrid* candidates() const { return candidates_; }

private:
    QString selectedStoreCode() const;
    bool sendMapping(const QString& selected, const QString& mapped, const QString& flag);

    Ui::TfrmCMP& ui_;
    ListGrid* selected_;
    ListGrid* mapped_;
    ListGrid* candidates_;
};
