#include "demo/server/read_only_procedures.h"

#include "demo/server/handler_registry.h"

// Only the reads that are large or frequent are listed: a handler that writes anything, a
// log line in a table included, must stay off this list, since the reader connections are
// opened read-only and its write would fail there.
const QStringList& readOnlyProcedures() {
    static const QStringList names = {
        QStringLiteral("SP_SYS_0205_GET_CODE_LIST"),
        // The board's search, today's and an earlier day's.
        QStringLiteral("SP_CSC_0201_V_20140124"),
        QStringLiteral("SP_CSC_0201_V_20140124_2"),
        // The status bar's figures, which every desk asks for with each refresh of its board.
        QStringLiteral("SP_CSC_0112_V_20131209"),
        // The rider board: at every desk's start, and with each refresh of its rider panel.
        QStringLiteral("SP_CSC_0106_V_20131205"),
        // The start-up download.
        QStringLiteral("SP_CSC_0102_V_20140116"),
        QStringLiteral("SP_CSC_0115_GET_ST_GRP_LIST"),
        QStringLiteral("SP_CSC_0116_GET_ST_GRP_GOODS"),
        QStringLiteral("SP_CSC_0104_V_20140113"),
        QStringLiteral("SP_CSC_0113_GET_ST_C_ADD_LIST"),
        QStringLiteral("SP_CSC_0105_V_20140127"),
        QStringLiteral("SP_CSC_0110_GET_BR_TEL_LIST"),
        QStringLiteral("SP_CSC_0111_GET_ST_TEL_LIST"),
        // The goods changed since a stamp, and the goods window's count and list.
        QStringLiteral("SP_CSC_0218_GET_ST_GOODS_LIST"),
        QStringLiteral("SP_CSC_0371_GET_ST_GOODS_COUNT"),
        QStringLiteral("SP_CSC_0327_V_20140220"),
    };
    return names;
}

QStringList markReadOnlyProcedures(HandlerRegistry& registry) {
    QStringList unknown;
    for (const QString& name : readOnlyProcedures())
        if (!registry.markReadOnly(name))
            unknown.append(name);
    return unknown;
}
