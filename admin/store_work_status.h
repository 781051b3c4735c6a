#pragma once
// A store user switches the user's own store between 영업 and 휴식.
#include <QString>

// "Y" 영업 or "N" 휴식; true when the server took it.
bool proc_StoreWorkStatus(const QString& status);
