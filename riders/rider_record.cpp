#include "riders/rider_record.h"

#include "core/text/phone_text.h"

namespace {
// "yyyymmdd" as "yyyy-mm-dd"; empty stays empty.
QString dashedDate(const QString& text) {
    if (text.isEmpty())
        return QString();
    return text.mid(0, 4) + QLatin1Char('-') + text.mid(4, 2) + QLatin1Char('-') + text.mid(6, 2);
}

// "hhmmhhmm" as "hh:mm~hh:mm"; empty stays empty.
QString workHours(const QString& text) {
    if (text.isEmpty())
        return QString();
    return text.mid(0, 2) + QLatin1Char(':') + text.mid(2, 2) + QLatin1Char('~') + text.mid(4, 2) +
           QLatin1Char(':') + text.mid(6, 2);
}

QString numberText(const QString& text) {
    return QString::number(qint64(riderNumber(text)));
}
} // namespace

double riderNumber(const QString& text) {
    bool ok = false;
    const double n = text.trimmed().toDouble(&ok);
    return ok ? n : 0;
}

bool riderStopped(const QString& statusText) {
    return statusText == QStringLiteral("정지") || statusText == QStringLiteral("퇴직");
}

std::optional<QStringList> riderListValues(const QStringList& r, int sequence) {
    using namespace rider_col;
    if (r.size() < kRiderRecordColumns)
        return std::nullopt;
    return QStringList{QString::number(sequence),
                       r.at(BrName),
                       r.at(StaffNo),
                       r.at(Code),
                       r.at(Name),
                       FormatPhoneNumber(r.at(Handset)),
                       FormatPhoneNumber(r.at(Tel)),
                       r.at(StatusText),
                       numberText(r.at(Cash)),
                       r.at(DriveState),
                       numberText(r.at(Runs)),
                       numberText(r.at(RunAmount)),
                       workHours(r.at(WorkHours)),
                       r.at(DeliveryGroupName),
                       r.at(ServiceGroupName),
                       r.at(PenaltyGroupName),
                       r.at(DeductionGroupName),
                       dashedDate(r.at(RegDate)),
                       dashedDate(r.at(LeaveDate)),
                       r.at(CarNo),
                       r.at(Licence),
                       r.at(Insurance),
                       r.at(Address),
                       r.at(Memo),
                       r.at(VBankName),
                       FormatNumberGroups(r.at(VAccount)),
                       r.at(PhotoFlag)};
}
