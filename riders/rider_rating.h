#pragma once
// Rider ratings without windows: who rates as what, the requests of the rating window and of
// the rating history, and the history's rows as shown.
#include "core/link/request.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// Assessor kinds: "2" customer, "3" counsellor, "4" store. This client rates as a store from a
// store-level desk and as a counsellor from any other.
QString riderAssessorKind(bool storeUser);
// "고객", "상담원", "가맹점"; empty for any other kind.
QString riderAssessorKindName(const QString& kind);

// The stored score of a rating reply row: column 3 as a whole number, 0 when the row has no
// rating (one column, not a number).
int riderStoredScore(const WireRow& row);

ProcCall riderRatingStateCall(const QString& orderNo, const QString& assessorKind);
struct RiderRatingInput {
    QString orderNo, assessorKind, riderCode, score, comment, userId;
};
ProcCall riderRatingPutCall(const RiderRatingInput& input);

// The history's period: one calendar month before now to now plus one day, "YYYY-MM-DD".
struct RiderRatingPeriod {
    QString from, to;
};
RiderRatingPeriod riderRatingPeriod(const QDateTime& now);
// The kinds the history asks for, all in one request.
inline const QString kRiderRatingKinds = QStringLiteral("2,3,4,");
ProcCall riderRatingListCall(const QString& riderCode, const RiderRatingPeriod& period);

// One history row: 일시, 종류, 평가자, 평점, 누적평점 (one decimal), 메모.
QStringList riderRatingListValues(const WireRow& row);
