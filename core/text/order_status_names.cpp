/*
 * Names a status code from one common table, after trying the few names that a screen's own table
 * overrides. The range check comes first, so the lookup at the end stays inside the array.
 */
#include "core/text/order_status_names.h"

#include <array>

namespace {

// Codes 1 to 19; the three tables differ only where a column below overrides.
constexpr std::array<const char16_t*, 19> kCommon = {
    u"접수", u"배차",   u"완료",   u"강제",     u"문의", u"대기",   u"대기해제",
    u"배차취소", u"취소", u"오더수정", u"재접수", u"LOCK", u"픽업",   u"예약",
    u"UNLOCK", u"예약해제", u"강제배차", u"자체", u"주문거절"};

} // namespace

QString orderStatusName(int code, StatusNames table) {
    if (code < 1 || code > int(kCommon.size()))
        return QString();
    if (table == StatusNames::Messages) {
        if (code == 17)
            return QStringLiteral("즉시/재배차");
        if (code == 18)
            return QStringLiteral("자체배달");
    }
    if (table == StatusNames::History && code == 17)
        return QStringLiteral("즉시배차");
    // Codes start at 1 and the array at 0: code 1 reads entry 0, code 19 entry 18.
    return QString::fromUtf16(kCommon[size_t(code - 1)]);
}
