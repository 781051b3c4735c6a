#pragma once
// One rider at a glance: record, cash, settings, today's work and orders.
#include "core/ui/rider_card.h"
#include "ui_tfrm_wor17.h"
#include <QDialog>
#include <QPointer>

class Tfrm_WOR17 : public QDialog, public Ui::Tfrm_WOR17, public RiderCard {
    Q_OBJECT
public:
    explicit Tfrm_WOR17(QWidget* owner = nullptr);

    void setRiderCode(const QString& riderCode) override { RiderCode = riderCode; }
    // Rider management fills the card's pages; until then the card shows its empty pages.
    void proc_WorkerInfoLoad() override {}
    void proc_WorkerOrderLoad() override {}

    QString RiderCode;
};

extern QPointer<Tfrm_WOR17> frm_WOR17;
