#pragma once
// The demo organisation's fixed codes, shared by the seeds of every area.
#include <QString>
#include <QStringList>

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

// Riders: "W" + the branch's last two digits + a two-digit number, 01 to 20 per
// branch (W0101 … W0120 in 강남); rider codes begin with "W", which is how a rider is
// told from a branch or store. The riders seed owns the records; the order seeds name
// riders only through this routine, so both agree on the codes.
inline QString riderCode(const QString &branchCode, int number)
{
    return QStringLiteral("W") + branchCode.right(2) + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}
inline constexpr int kRidersPerBranch = 20;
inline const QStringList kDemoBranches{kBrGangnam, kBrSeocho, kBrSongpa, kBrBundang};
// Every fourth rider has no photo on the image server.
inline bool riderHasPhoto(int number) { return number % 4 != 0; }

// Customers: each branch keeps kCustomersPerBranch private customers, "1" + the branch's
// last two digits + a three-digit number (101001 … 101007 in 강남), with a mobile number of
// the same digits. The customers seed owns the records; the order seeds name customers only
// through these routines, so both agree on the numbers, names and telephones.
inline constexpr int kCustomersPerBranch = 7;
inline QString customerNo(const QString &branchCode, int number)
{
    return QStringLiteral("1") + branchCode.right(2) + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}
inline QString customerName(int number)
{
    static const char *const names[kCustomersPerBranch] = {"김민준", "이서연", "박지호", "최하은",
                                                           "정도윤", "강서준", "조예린"};
    return QString::fromUtf8(names[(number - 1) % kCustomersPerBranch]);
}
inline QString customerTel(const QString &branchCode, int number)
{
    return QStringLiteral("0103") + branchCode.right(2) + QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
}

// Goods: every store sells "G" + a five-digit number (G00001 … G00200), the goods of its kind
// (code group A2, "01" … kGoodsKinds). A goods name has one barcode wherever it is sold:
// "8801", the first kind that sells it, "00" and its number there (goodsBarcode). The image
// server has a picture of the first kGoodsWithPicture goods of every kind under that barcode
// and under the goods code.
inline constexpr int kGoodsKinds = 10;
inline constexpr int kGoodsWithPicture = 12;
inline QString goodsKind(int kind) { return QStringLiteral("%1").arg(kind, 2, 10, QLatin1Char('0')); }
inline QString goodsCode(int number) { return QStringLiteral("G%1").arg(number, 5, 10, QLatin1Char('0')); }
inline QString goodsBarcode(const QString &kind, int number)
{
    return QStringLiteral("8801") + kind + QStringLiteral("00") + QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
}

// The goods window's large lists: one store sells kManyGoods goods (G00001 … G01001), loaded
// under the busy dialog, and another exactly one fewer, loaded without it.
inline constexpr int kManyGoods = 1001;
inline const QString kStoreManyGoods = QStringLiteral("3000005");      // 논현 화덕피자
inline const QString kStoreThousandGoods = QStringLiteral("3000006");  // 신사 떡볶이

} // namespace demo_org
