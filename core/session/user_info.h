#pragma once
// The logged-in user and the distributor, branch and store currently selected.
#include <QString>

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
