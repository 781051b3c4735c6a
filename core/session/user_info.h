#pragma once
// The logged-in user and the distributor, branch and store currently selected.
#include <QString>

// A level text (10, 20-22, 30-32, 40-42, 70-71) as a number, or notANumber.
int UserLevel(const QString& userType, int notANumber);

struct TUSER_INFO {
    QString UserId;
    QString ReplyCol3;
    QString Password;
    QString CallCenterCode;
    QString HdCode;           // distributor
    QString BrCode;           // branch
    QString StCode;           // store
    QString UserType;         // level code: 10, 20-22, 30-32, 40-42, 70-71
    QString LocalIp;
    QString RegionCode;
    QString UserKind;
    QString ReplyCol0;
    QString LoginState;       // "0" requested, "1" logged in, "2" link lost for good
    QString VAccountNo;
    qint32 ServiceFee = 0;
    QString BranchUserFlag;
    QString VBankName;
    QString VAccountNoBr;
    QString StoreLevel;       // "1" for levels 20 to 22
    QString MenuVer;
    QString CidHost;
    QString CidPort;
    QString SenderTel;

    // The level as a number; each reader says what a level that is not a number counts as.
    int level(int notANumber) const { return UserLevel(UserType, notANumber); }
    // Levels 20 to 22, as the login set StoreLevel.
    bool storeUser() const { return StoreLevel == QLatin1String("1"); }
};

struct TSEL_BRNO {
    QString WholeHdFlag;
    QString HdCode;
    QString HdName;
    QString BrCode;
    QString BrName;
    QString StCode;
    QString CallCenterCode;
};

extern TUSER_INFO g_UserInfo;
extern TSEL_BRNO g_SelBrNo;
