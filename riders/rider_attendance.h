#pragma once
// The rider window's monthly attendance without windows: the month and hour window a search
// sends, and the month sheet the reply rows (one per rider and day) are merged into, with the
// month statistics computed over it.
#include "core/wire/wire_row.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The hour selectors' items in business-day order: "09" to "23", then "00" to "08".
QStringList attendHourItems();
constexpr int kAttendFromHourStart = 0;    // "09"
constexpr int kAttendToHourStart = 23;     // "08"
// The hour window as the server takes it: the two items' positions, "FF,TT,".
QString attendWindowText(int fromPosition, int toPosition);

struct AttendMonthRange {
    QString from;      // yyyymm01
    QString to;        // yyyymm + the month's last day
    int days = 0;      // the month's length
    QString refusal;   // what the user is told instead, when the month cannot be searched
};
// From the year and month selectors' texts (the first four and two characters count).
// February has 29 days in every year divisible by four.
AttendMonthRange attendMonthRange(const QString& yearText, const QString& monthText);

constexpr int kAttendDays = 31;

struct AttendDay {
    QString checkIn = QStringLiteral("-");    // hh:mm; "-" while no row came for the day
    QString checkOut = QStringLiteral("-");
    int completions = 0;
    QString workText = QStringLiteral("0");   // hh:mm of the minutes
    double workMinutes = 0;                   // one decimal
    int windowCompletions = 0;
    QString windowText = QStringLiteral("0");
    double windowMinutes = 0;

    bool worked() const { return checkIn != QLatin1String("-"); }
};

struct AttendTotals {
    double monthMinutes = 0;            // 월근무시간(분)
    double monthHours = 0;              // 월근무시간(시)
    int workDays = 0;                   // 월근무일수
    int completions = 0;                // 월완료건수
    double hoursPerDay = 0;             // 일평균근무시간
    double completionsPerDay = 0;       // 일평균완료건수
    double completionsPerHour = 0;      // 시간당완료건수
    double windowMinutes = 0;           // 시간범위근무시간
    int windowCompletions = 0;          // 시간범위 완료건수
    double windowHoursPerDay = 0;       // 시간범위일평균근무시간
    double windowCompletionsPerDay = 0; // 시간범위일평균완료건
    double windowCompletionsPerHour = 0;// 시간범위시간당완료건수
};

struct AttendLine {
    QString branchName;
    QString staffNo;
    QString riderName;
    QString riderCode;
    std::array<AttendDay, kAttendDays> days;
    std::optional<AttendTotals> totals;   // none until the statistics ran
};

// Minutes as "hh:mm": whole hours and the whole minutes modulo 60, at least two digits each.
QString attendClockText(double minutes);
// hh:mm of a time text ending in hh:mm:ss: its five characters from length - 7 on.
QString attendTimeOfDay(const QString& timeText);

class AttendSheet {
public:
    // One reply row of one rider and day; a row of at most one field adds nothing. A new
    // rider gets a line of "-" and zeros; the day comes from the last two characters of the
    // date, and a later row of the same rider and day overwrites it. A row too short for its
    // fields throws std::out_of_range, with the lines merged before it kept.
    void merge(const WireRow& row);
    // The month statistics of every line.
    void computeTotals();

    const QList<AttendLine>& lines() const { return lines_; }
    void clear();

private:
    QList<AttendLine> lines_;
    QHash<QString, int> lineOfRider_;
};

// Computed from a line's days.
AttendTotals attendTotals(const AttendLine& line);

// The grid's values of a line: No., 지사명, 기사사번, 기사명, then every day's eight columns
// (출근, 퇴근, 전체완료, 전체근무시간 as hh:mm and in minutes, 시간범위완료, 시간범위근무시간 as hh:mm
// and in minutes), the twelve month columns (empty before the statistics); the rider code
// last, in a hidden column.
QStringList attendGridValues(const AttendLine& line, int number);
constexpr int kAttendHeadColumns = 4;
constexpr int kAttendDayColumns = 8;
constexpr int kAttendTotalColumns = 12;
constexpr int kAttendGridColumns = kAttendHeadColumns + kAttendDays * kAttendDayColumns + kAttendTotalColumns + 1;
inline int attendDayColumn(int day, int offset) { return kAttendHeadColumns + (day - 1) * kAttendDayColumns + offset; }
constexpr int kAttendTotalBase = kAttendHeadColumns + kAttendDays * kAttendDayColumns;
constexpr int kAttendRiderCodeColumn = kAttendGridColumns - 1;
