#pragma once
// The demo organisation's fixed codes, shared by the seeds of every area.
#include <QString>

namespace demo_org {

inline const QString kHd1 = QStringLiteral("10001");       // 벨모르총판
inline const QString kHd2 = QStringLiteral("10002");       // 한빛총판
inline const QString kBrGangnam = QStringLiteral("20001");
inline const QString kBrSeocho = QStringLiteral("20002");
inline const QString kBrSongpa = QStringLiteral("20003");
inline const QString kBrBundang = QStringLiteral("20004");  // of the second distributor
inline const QString kCallCenter = QStringLiteral("40001");
inline const QString kStore1 = QStringLiteral("3000001");
inline const QString kDemoPassword = QStringLiteral("demo1234");

} // namespace demo_org
