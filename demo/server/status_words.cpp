/*
 * Looks up a status code's name in a fixed table built on the first call; the table's order is the
 * numbering, so a name inserted midway would shift every code after it. Code 16 reads index 15,
 * 예약해제.
 */
#include "demo/server/status_words.h"

#include <QStringList>

QString boardStatusWord(int code) {
    static const QStringList words = {
        QStringLiteral("접수"),     QStringLiteral("배차"),     QStringLiteral("완료"),     QStringLiteral("강제"),
        QStringLiteral("문의"),     QStringLiteral("대기"),     QStringLiteral("대기해제"), QStringLiteral("배차취소"),
        QStringLiteral("취소"),     QStringLiteral("오더수정"), QStringLiteral("재접수"),   QStringLiteral("LOCK"),
        QStringLiteral("픽업"),     QStringLiteral("예약"),     QStringLiteral("UNLOCK"),   QStringLiteral("예약해제"),
        QStringLiteral("강제배차"), QStringLiteral("자체"),     QStringLiteral("주문거절")};
    return code >= 1 && code <= words.size() ? words.at(code - 1) : QString();
}
