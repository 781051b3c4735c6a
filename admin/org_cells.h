#pragma once
// What the organisation window's branch and store lists show for a reply row, one routine
// per cell rule, and the rules of its pages that need no window.
#include "core/wire/wire_row.h"

#include <QString>
#include <QStringList>

namespace org {

// The two lists' replies.
const ProcSchema& branchListWire();
const ProcSchema& storeListWire();

// Where each list keeps the whole reply row: grid column of reply column 0.
constexpr int kBranchRawBase = 19;
constexpr int kStoreRawBase = 28;
constexpr int kBranchReplyColumns = 71;
constexpr int kStoreReplyColumns = 76;

// "사용", "정지", "종료", "삭제"; a branch's unknown status stays empty, a store's reads "삭제".
QString branchStatusText(const QString& code);
QString storeStatusText(const QString& code);
// True for the statuses drawn in the stopped colour.
bool isStoppedStatusText(const QString& text);

// Seven "0"/"1" days from Monday: the "0" days' names joined by "," and "요일", or "없음".
QString daysOffText(const QString& days);
// Eight digits hhmmhhmm as "hh:mm ~ hh:mm".
QString businessHoursText(const QString& hours);
// The two service flags: "배달 + 주문", "배달", "주문" or empty.
QString serviceKindText(const QString& orderFlag, const QString& deliveryFlag);
QString cardVanText(const QString& code);
// "매월 말일 정산" for "35", else "매월 " + day + "일 정산".
QString settlementText(const QString& day);
// The fee set-up of a store reply row: the order part, " / ", the delivery part.
QString storeFeeText(const WireRow& row);
// Road name and building, then the lot address and place in brackets, then the detail.
QString addressText(const QString& dong, const QString& bunji, const QString& road, const QString& building,
                    const QString& place, const QString& detail);
QString countText(const QString& number);   // "#,##0"
QString cashText(const QString& number);    // ",0;-,0"
QString flagText(const QString& flag, const QString& yes, const QString& no);

// The visible cells of a reply row, grid columns 1-18 (branches) and 1-27 (stores); the row
// number goes into the first.
QStringList branchCells(const WireRow& row, int rowNumber);
QStringList storeCells(const WireRow& row, int rowNumber);

// The status searches send: 전체 "", 정상 "Y", 정지 "S", 종료 "E" by index.
QString statusFilterCode(int index);
// The service kind search (전체, 주문, 배달, 주문 + 배달) as the order and delivery flags.
QStringList serviceKindFlags(int index);

// Pages of the organisation window by level, the pages' indices in its page control.
enum Page { PageBranch = 2, PageShare = 3, PageStore = 4, PageMultiStore = 5 };
bool pageShownForLevel(Page page, const QString& userType);
// The page the window starts on.
Page startPage(const QString& userType);
// The levels that see "전체" first among the branches and own the distributor pages.
bool isWideLevel(const QString& userType);
// The branch search's branch code: the user's own for counsellors, store and branch users.
bool branchSearchOwnBranch(const QString& userType);

// The share list's ratio "n:100-n" from the ordering side's ratio (0 when not a number).
QString shareRatioText(const QString& orderingRatio);
int wholeNumber(const QString& text);

} // namespace org
