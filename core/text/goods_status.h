#pragma once
// The sale status of a store's goods, as the goods window and the goods editor show and send it.
#include <QString>

// "Y" 정상, "S" 정지, "N" 종료; anything else "".
QString goodsStatusText(const QString& code);
// The status items of the filters, settings and the editor: "전체" (or anything else) "",
// 정상 "Y", 정지 "S", 종료 "N".
QString goodsStatusCode(const QString& item);
