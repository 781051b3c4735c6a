#pragma once
// The distributor login list of the call-centre edition: the reserved administrator
// picks a distributor and is logged in as that distributor.
#include "ui_tfrm_one.h"
#include <QDialog>

class GridModel;
class ListGrid;

class Tfrm_ONE : public QDialog, public Ui::Tfrm_ONE {
    Q_OBJECT
public:
    explicit Tfrm_ONE(QWidget* parent = nullptr);
    ~Tfrm_ONE() override;

    void FormShow();
    void btnLoginClick();

    GridModel* model() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Account {
        QString id;
        QString token;
    };

    ListGrid* grid_;
    // Ids and one-time tokens stay out of the grid, where an export could reach them.
    QList<Account> accounts_;
};

extern Tfrm_ONE* frm_ONE;
// Shows the list modally, creating it when it does not exist.
void showDistributorList();
