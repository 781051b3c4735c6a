#pragma once
// The requests of the dispatch desk (status change, dispatch, the pick dialog's lists), which
// all read the same way: 500 rows a page, 20 seconds, an unreadable page noted and the
// reading stopped at the first bad page.
#include "core/link/request.h"

// The call by its wire schema; the caller sets its values by name.
ProcCall dispatchDeskCall(const QString& proc);

// The order given to the rider: code "4" forced, "17" at once; status is the order's now.
ProcCall dispatchCall(const QString& orderNo, const QString& rider, const QString& code, const QString& status);

// The one dispatch of the desk: the order given to the rider through dispatchCall. A reply
// that never came is said in a box and a refusal by the request itself; a call that broke
// leaves its reason in error for the caller to show or note, since whether the order went out
// is then not known.
enum class DispatchResult { Done, NotDone, Broken };
DispatchResult dispatchOrder(const QString& orderNo, const QString& rider, const QString& code, const QString& status,
                             QString& error);
