#pragma once
// The web stand-in on a free port, serving its pictures from a folder of dir and logging in
// the accounts given ("id:password" lines).
#include "tests/support/listening_process.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <memory>

std::unique_ptr<ListeningProcess> startWebStandIn(const QTemporaryDir& dir, const QByteArray& accounts);
