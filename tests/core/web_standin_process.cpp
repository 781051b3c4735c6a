#include "tests/core/web_standin_process.h"

#include <QFile>

std::unique_ptr<ListeningProcess> startWebStandIn(const QTemporaryDir& dir, const QByteArray& accounts) {
    QFile file(dir.filePath(QStringLiteral("accounts.txt")));
    if (!file.open(QIODevice::WriteOnly) || file.write(accounts) != accounts.size())
        return nullptr;
    file.close();
    return std::make_unique<ListeningProcess>(
        QStringLiteral(VELMOR_WEB_STANDIN_PATH),
        QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--images"),
                    dir.filePath(QStringLiteral("images")), QStringLiteral("--accounts"), file.fileName()});
}
