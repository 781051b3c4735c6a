#pragma once
// The print exclusions of the goods window: which goods of a store a user's order slips
// leave off, sent in batches of 200.
#include "core/grid/list_search.h"
#include "core/link/request.h"

#include <QString>
#include <QStringList>
#include <functional>

inline const QString kPrintUsersNoData = QStringLiteral("가맹점 사용자 정보를 불러오는데 실패하였습니다.");
inline const QString kPrintListNoData = QStringLiteral("가맹점 상품 출력여부 정보를 불러오는데 실패하였습니다.");
inline const QString kNoPrintSaveNoData = QStringLiteral("미출력 상품 리스트를 입력하는데 실패하였습니다.");

// The second value of each batch: its serial numbers, each followed by ",". There are
// count / 200 + 1 batches; the first is sent even when empty, a later one only with goods.
QStringList noPrintBatches(const QStringList& serials);
// The first value of a batch: store, user, operator and "Y" for the first batch (which
// replaces the user's exclusions) or "N" (which adds to them), each followed by ",".
QString noPrintBatchHead(const QString& store, const QString& user, const QString& operatorId, bool first);

// The store's users (the store code, followed by ","), read by the list kit.
ListCallSpec printUsersCall(std::function<QString()> store);
ProcCall printListCall(const QString& valueText);
ProcCall noPrintSaveCall(const QString& head, const QString& serials);
