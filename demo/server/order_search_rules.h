#pragma once
// The board search's rules as this server keeps them: its two procedure names, the change
// stamp it reads from a call and the shared-call rule it masks customer numbers by. They are
// the server's own, apart from the board's, so that a fault in the board's rules shows against
// them end to end.
#include <QByteArrayView>
#include <QString>

// The search of the current business day and its twin over earlier days.
inline const QString kOrderSearchProc = QStringLiteral("SP_CSC_0201_V_20140124");
inline const QString kPastOrderSearchProc = QStringLiteral("SP_CSC_0201_V_20140124_2");

// The 14 digits "yyyyMMddHHmmss" of a change stamp sent with or without "-", ":" and " ";
// empty when they are no valid moment (the call then asks for every order).
QString searchStamp(const QString& text);

// A user's office, for the shared-call rule: the user's level and codes as UTF-8.
class UserOffice {
public:
    UserOffice(const QString& userType, const QString& hdCode, const QString& brCode);
    // Whether an order ordered by the distributor and branch given is a shared call for the
    // user: for distributor users (levels 40 to 42) an ordering distributor other than theirs,
    // for branch users (30 to 32) an ordering branch other than theirs, never for anyone else.
    // An empty code is no other office. A level that is no number counts as 20.
    bool sharesOrderOf(QByteArrayView orderHdCode, QByteArrayView orderBrCode) const;
    // Whether sharesOrderOf is false for every order.
    bool sharesNoOrder() const { return kind_ == Kind::Other; }
    // Equal for two offices exactly when sharesOrderOf answers alike for them.
    QString key() const;

private:
    enum class Kind { Distributor, Branch, Other } kind_;
    QByteArray hdCode_, brCode_;
};
