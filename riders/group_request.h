#pragma once
// The exchange every rider group window makes: one call dumped under its stem, the server's
// refusal shown as its code text in the category the operation gives (or, where the caller
// names the thing refused, as the caller's own text), the rows of at least two fields.
// Nothing when a box was shown (or the send failed), so the caller stops there.
#include "core/link/request.h"

#include <optional>

std::optional<Rows> RunGroupCall(ProcCall call, const QString& dumpStem, const QString& refusedCategory,
                                 const QString& refusedText = {});
