#include "demo/server/server_switches.h"

#include "demo/server/disk_fault.h"

const ServerSwitches::Values& ServerSwitches::at(Db& db, const Db::WriteMark& now) {
    // A mark that could not be read (-1) matches no other, so nothing is taken on trust.
    if (readAt_ && *readAt_ == now && now.own >= 0 && now.others >= 0)
        return values_;
    Values read;
    for (const QStringList& row : db.query(QStringLiteral(
             "SELECT key, value FROM server_settings WHERE key IN ('maintenance', 'disk_full', 'one_shot_fault')"))) {
        if (row.at(0) == QLatin1String("one_shot_fault"))
            read.oneShotFault = row.at(1);
        else
            (row.at(0) == QLatin1String("maintenance") ? read.maintenance : read.diskFull) =
                row.at(1) == QLatin1String("Y");
    }
    setDiskFull(read.diskFull);
    values_ = std::move(read);
    readAt_ = now;
    return values_;
}
