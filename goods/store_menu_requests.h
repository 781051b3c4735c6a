#pragma once
// The exchanges of the page "가맹점메뉴관리": the store's groups and goods loaded, and the
// menu written back in three stages (groups and goods staged in batches of 200, then the
// apply).
#include "core/link/request.h"

#include <QString>
#include <QStringList>

inline const QString kMenuLoadNoData = QStringLiteral("그룹정보를 가져오는데 실패하였습니다.");
inline const QString kMenuGroupsSaveNoData = QStringLiteral("그룹정보를 입력하는데 실패하였습니다.");
inline const QString kMenuGoodsSaveNoData = QStringLiteral("상품정보를 입력하는데 실패하였습니다.");
inline const QString kMenuApplyNoData = QStringLiteral("가맹점메뉴관리정보를 입력하는데 실패하였습니다.");

ProcCall menuGroupsCall(const QString& store);
ProcCall menuGoodsCall(const QString& store);

// The two special groups' use flags, sent with the group batches.
struct MenuSpecialGroups {
    bool all = false;    // "전체그룹"
    bool none = false;   // "미분류그룹 "
};

// The group batches: store, "1", the two flags, "Y" for the first batch and "N" after, the
// batch and the user id.
QList<ProcCall> menuGroupStageCalls(const QString& store, const MenuSpecialGroups& special,
                                    const QStringList& groupEntries, const QString& userId);
// The goods batches: store, "2", two empty values, "N" for every batch, the batch and the
// user id.
QList<ProcCall> menuGoodsStageCalls(const QString& store, const QStringList& goodsEntries, const QString& userId);
ProcCall menuApplyCall(const QString& store);
