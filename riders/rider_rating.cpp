/*
 * Builds the rating requests and turns their reply rows into scores and display texts. The request
 * functions only return a prepared call; the caller has to run it. They all start from one helper,
 * so page size and timeout stay the same for each.
 */
#include "riders/rider_rating.h"

#include "riders/rider_editor_rules.h"

namespace {

ProcCall ratingCall(const QString& proc, const QString& dump) {
    return ProcCall(proc).pageSize(500).timeout(20000).dump(dump);
}

} // namespace

QString riderAssessorKind(bool storeUser) { return storeUser ? QStringLiteral("4") : QStringLiteral("3"); }

// The kind is compared exactly, without trimming.
QString riderAssessorKindName(const QString& kind) {
    if (kind == QLatin1String("2"))
        return QStringLiteral("고객");
    if (kind == QLatin1String("3"))
        return QStringLiteral("상담원");
    if (kind == QLatin1String("4"))
        return QStringLiteral("가맹점");
    return QString();
}

int riderStoredScore(const WireRow& row) {
    if (row.size() <= 1)
        return 0;
    bool ok = false;
    const int score = row["score"].trimmed().toInt(&ok);
    // Only whole numbers count: "4.5" fails toInt() and gives 0.
    return ok ? score : 0;
}

ProcCall riderRatingStateCall(const QString& orderNo, const QString& assessorKind) {
    return ratingCall(QStringLiteral("SP_CSC_0435_GET_WK_ASSESS_INFO"), QStringLiteral("work_get_score"))
        .set(u"orderNo", orderNo)
        .set(u"assessorKind", assessorKind);
}

// The score goes out as the text given; its range is not checked here.
ProcCall riderRatingPutCall(const RiderRatingInput& input) {
    return ratingCall(QStringLiteral("SP_CSC_0434_PUT_WK_ASSESS"), QStringLiteral("work_assess_score"))
        .set(u"orderNo", input.orderNo)
        .set(u"assessorKind", input.assessorKind)
        .set(u"riderCode", input.riderCode)
        .set(u"score", input.score)
        .set(u"comment", input.comment)
        .set(u"userId", input.userId);
}

RiderRatingPeriod riderRatingPeriod(const QDateTime& now) {
    const QString form = QStringLiteral("yyyy-MM-dd");
    // addMonths() falls back to the last day of a shorter month, so 31 March gives the end of
    // February as the start and 1 April as the end.
    return {now.date().addMonths(-1).toString(form), now.date().addDays(1).toString(form)};
}

// The period's texts are sent unchanged, so they must already have the form riderRatingPeriod
// produces.
ProcCall riderRatingListCall(const QString& riderCode, const RiderRatingPeriod& period) {
    return ratingCall(QStringLiteral("SP_CSC_0436_GET_WK_ASSESS_LIST"), QStringLiteral("work_assess_list"))
        .set(u"riderCode", riderCode)
        .set(u"assessorKinds", kRiderRatingKinds)
        .set(u"startDate", period.from)
        .set(u"endDate", period.to);
}

QStringList riderRatingListValues(const WireRow& row) {
    // An unknown assessor kind leaves its cell empty, and the row is still listed.
    return {row["ratedAt"], riderAssessorKindName(row["assessorKind"]), row["assessorName"], row["score"],
            riderRatingText(row["runningAverage"]), row["comment"]};
}
