#pragma once
// The rider status board without its window: the rider lists kept for the pick dialog and
// the caller-ID hand-over, the reading of the board's reply rows, the filter buttons' rules
// and the pick dialog's two lists.
#include "core/wire/wire_row.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// The rider board's procedure, whose reply rows the cache keeps.
const ProcSchema& riderBoardSchema();

// The rider board's reply rows as kept: list k holds column k of every row kept, the same line
// in every list.
struct RiderCache {
    static constexpr int kLists = 19;   // the board reply's column count
    std::array<QStringList, kLists> lists;

    void clear();
    void append(const WireRow& row);
    int count() const { return int(lists[0].size()); }
    // The line whose rider code is this one; -1 when none.
    int lineOfRider(const QString& riderCode) const;
    // The line whose terminal telephone (handset), without dashes, is this number; -1 when none.
    int lineOfTelephone(const QString& number) const;
    // The named column of the board reply on a line.
    QString text(int line, QAnyStringView column) const;
};

extern RiderCache g_RiderCache;

// The working state of a board row.
enum class RiderState { OffDuty, Waiting, Driving, Other };
RiderState riderStateOf(const QString& field);

// The five filter buttons' down states.
struct WorkButtons {
    bool tot = true;     // 정상
    bool attend = true;  // 출근
    bool drive = true;   // 운행
    bool wait = true;    // 대기
    bool out = true;     // 퇴근

    bool operator==(const WorkButtons&) const = default;
};
enum class WorkButton { Tot, Attend, Drive, Wait, Out };
// A click: the clicked button toggles, 정상 and 출근 carry their state down to the buttons
// under them, then the sync.
WorkButtons clickWorkButton(WorkButtons buttons, WorkButton clicked);
// proc_WorkButtonsSync: 정상 down while any of 대기, 운행, 퇴근 is; 출근 while 대기 or 운행 is.
WorkButtons syncWorkButtons(WorkButtons buttons);

struct RiderCounts {
    int waiting = 0;
    int driving = 0;
    int offDuty = 0;
    int total() const { return waiting + driving + offDuty; }
    int attending() const { return waiting + driving; }
};

// What one load takes from its rows: the counts, the grid rows (the twelve shown columns, then
// the reply row itself) and the rows kept in the cache.
struct RiderBoardFilter {
    WorkButtons buttons;
    QString branch;        // the main window's selected branch; empty for all
    bool boardRight = true; // menu 40301: without it rows are only cached
};
class RiderBoardLoad {
public:
    RiderBoardLoad(RiderBoardFilter filter, RiderCache& cache) : filter_(std::move(filter)), cache_(cache) {}
    // One reply row; rows of fewer than two fields are skipped. A row shown returns its grid
    // record; an empty list otherwise.
    QStringList take(const WireRow& row);
    const RiderCounts& counts() const { return counts_; }

private:
    RiderBoardFilter filter_;
    RiderCache& cache_;
    RiderCounts counts_;
};
// The twelve shown columns of a board row (telephones formatted).
QStringList riderBoardColumns(const WireRow& row);

// The pick dialog's rows: 기사코드, 기사사번, 기사명, 상태, 단말기, 연락처, 위치, 고객과거리.
enum PickColumn { PickCode, PickNo, PickName, PickState, PickHandset, PickTel, PickPlace, PickDistance, PickColumns };
// The name of a target list state code ("00" 정상 ...); empty for any other code.
QString riderStateName(const QString& code);
// The names of the target list's state codes, 정상 first.
QStringList riderStateNames();
// A state name of a rider who is not in service (any named state but 정상).
bool riderOutOfService(const QString& stateName);
// A target-list row as listed.
QStringList targetListRow(const WireRow& row);
// A catch-list row joined with the cache, or an empty list when the rider is not to be listed:
// not in the cache, not "00", not working, outside the branch chosen or not matching the name.
struct CatchFilter {
    QString branch;   // empty for "전체"
    QString name;     // trimmed; empty for all
    QString destX;
    QString destY;
};
QStringList catchListRow(const WireRow& row, const RiderCache& cache, const CatchFilter& filter);
// Pick rows by distance, nearest first (by number, so "2.5" before "10.0"); equal ones keep
// their order.
void sortByDistance(QList<QStringList>& rows);
