#pragma once
// The search of a rider window page or dialog: the grid emptied and frozen while the request
// runs, the receive error or the page's no-data text told, an exception written to the daily
// log; `fill` gets the reply that came.
#include <QString>
#include <functional>

class ListGridModel;
class ProcCall;
class QWidget;
struct ProcResult;

void runRiderPageSearch(const ProcCall& call, ListGridModel* model, QWidget* view, const QString& noDataText,
                        const std::function<void(const ProcResult&)>& fill);
