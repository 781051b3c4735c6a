#pragma once
// The search of a list page or dialog that reads its reply in one go: the grid emptied and
// frozen while the request runs, the receive error or the page's no-data text told, an
// exception written to the daily log; `fill` gets the reply that came. `run` sends the call
// (RunProc when not given).
#include <QString>
#include <functional>

class ListGridModel;
class ProcCall;
class QWidget;
struct ProcResult;

void runListPageSearch(const ProcCall& call, ListGridModel* model, QWidget* view, const QString& noDataText,
                       const std::function<void(const ProcResult&)>& fill,
                       const std::function<ProcResult(const ProcCall&)>& run = {});
