#include "tests/core/web_standin_process.h"

#include <QFile>

std::unique_ptr<ListeningProcess> startWebStandIn(const QTemporaryDir& dir, const QByteArray& accounts) {
    // The accounts hold passwords: they go nowhere but the test's own folder, which is removed
    // with it (an invalid folder's paths would name the working directory).
    if (!dir.isValid() || !dir.autoRemove())
        return nullptr;
    QFile file(dir.filePath(QStringLiteral("accounts.txt")));
    if (!file.open(QIODevice::WriteOnly) || file.write(accounts) != accounts.size())
        return nullptr;
    file.close();
    return std::make_unique<ListeningProcess>(
        QStringLiteral(VELMOR_WEB_STANDIN_PATH),
        QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--images"),
                    dir.filePath(QStringLiteral("images")), QStringLiteral("--accounts"), file.fileName()});
}
