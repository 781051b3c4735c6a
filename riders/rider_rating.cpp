#include "riders/rider_rating.h"

#include "riders/rider_editor_rules.h"

namespace {

ProcCall ratingCall(const QString& proc, int placeholders, const QString& dump) {
    return ProcCall(proc, placeholders).pageSize(500).timeout(20000).dump(dump);
}

} // namespace

QString riderAssessorKind(bool storeUser) { return storeUser ? QStringLiteral("4") : QStringLiteral("3"); }

QString riderAssessorKindName(const QString& kind) {
    if (kind == QLatin1String("2"))
        return QStringLiteral("고객");
    if (kind == QLatin1String("3"))
        return QStringLiteral("상담원");
    if (kind == QLatin1String("4"))
        return QStringLiteral("가맹점");
    return QString();
}

int riderStoredScore(const QStringList& row) {
    if (row.size() <= 1)
        return 0;
    bool ok = false;
    const int score = row.value(3).trimmed().toInt(&ok);
    return ok ? score : 0;
}

ProcCall riderRatingStateCall(const QString& orderNo, const QString& assessorKind) {
    return ratingCall(QStringLiteral("SP_CSC_0435_GET_WK_ASSESS_INFO"), 6, QStringLiteral("work_get_score"))
        .add(orderNo)
        .add(assessorKind);
}

ProcCall riderRatingPutCall(const RiderRatingInput& input) {
    return ratingCall(QStringLiteral("SP_CSC_0434_PUT_WK_ASSESS"), 10, QStringLiteral("work_assess_score"))
        .add(input.orderNo)
        .add(input.assessorKind)
        .add(input.riderCode)
        .add(input.score)
        .add(input.comment)
        .add(input.userId);
}

RiderRatingPeriod riderRatingPeriod(const QDateTime& now) {
    const QString form = QStringLiteral("yyyy-MM-dd");
    return {now.date().addMonths(-1).toString(form), now.date().addDays(1).toString(form)};
}

ProcCall riderRatingListCall(const QString& riderCode, const RiderRatingPeriod& period) {
    return ratingCall(QStringLiteral("SP_CSC_0436_GET_WK_ASSESS_LIST"), 8, QStringLiteral("work_assess_list"))
        .add(riderCode)
        .add(kRiderRatingKinds)
        .add(period.from)
        .add(period.to);
}

QStringList riderRatingListValues(const QStringList& row) {
    return {row.value(10), riderAssessorKindName(row.value(1)), row.value(8), row.value(3),
            riderRatingText(row.value(6)), row.value(7)};
}
