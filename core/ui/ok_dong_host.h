#pragma once
// What the deliverable-neighbourhood window asks of the order board, which keeps the
// neighbourhood chosen per order window and fills the window's detail list from the active
// order window's map lists. The board registers itself; without it the window's detail
// list stays empty.
#include "core/session/hosts.h"

#include <QString>
#include <QStringList>

class OkDongHost {
public:
    virtual ~OkDongHost() = default;

    // The neighbourhood ("district dong") chosen for the active order window.
    virtual QString chosenOkDong() const = 0;
    virtual void chooseOkDong(const QString& dong) = 0;

    // Key 1 lists the map lines with a place name; keys 20 to 29 append a digit, 30 a "-" to
    // the lot-number edit and list the lines whose lot or building number holds it.
    virtual void proc_OkDongDetailList(int key) = 0;
    // Mode 1 searches place and road names, mode 2 lot and building numbers.
    virtual void proc_OkDongDetailSearch(const QString& text, int mode) = 0;
    // Applies a row of the detail list (its cells as the list holds them) to the active order
    // window's destination; an empty row changes nothing.
    virtual void proc_OkDongDetailSelect(const QStringList& detailRow) = 0;
};
