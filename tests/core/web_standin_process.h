#pragma once
// The web stand-in on a free port, serving its pictures from a folder of dir and logging in
// the accounts given ("id:password" lines). Nothing is started for a folder that is invalid
// or kept after the test, since the accounts file holds passwords.
#include "tests/support/listening_process.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <memory>

std::unique_ptr<ListeningProcess> startWebStandIn(const QTemporaryDir& dir, const QByteArray& accounts);
