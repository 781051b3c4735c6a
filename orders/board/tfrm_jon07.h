#pragma once
// The change history of one order: who accepted, changed, dispatched or cancelled it,
// when, from which organisation, and which rider was involved.
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class Tfrm_JON07;
}
class GridModel;
class QTableView;

class Tfrm_JON07 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_JON07(QWidget* owner = nullptr);
    ~Tfrm_JON07() override;

    QTableView* stg_His_View;
    GridModel* historyModel; // one record per history row, the ten columns in order

private:
    std::unique_ptr<Ui::Tfrm_JON07> ui;
};

extern QPointer<Tfrm_JON07> frm_JON07;
