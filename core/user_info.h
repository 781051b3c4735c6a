#pragma once
// The logged-in user, written by the login window and the socket login, read everywhere.
#include <QString>

struct TUSER_INFO {
    QString UserId;
    QString Password;
    QString HdCode;           // distributor
    QString BrCode;           // branch
    QString StCode;           // store
    QString CallCenterCode;
    QString UserType;         // level code: 10, 20-22, 30-32, 40-42, 70-71
    QString LoginState;       // "0" requested, "1" logged in, "2" link lost for good
    QString StoreLevel;       // "1" for levels 20 to 22
    QString BranchUserFlag;
    QString MenuVer;
    QString CidHost;
    QString CidPort;
    QString SenderTel;
    QString MacAddress;
    QString LocalIp;
    QString ServiceFee;
    QString UserName;
    QString BrName;
    QString StName;
    QString HdName;
};

extern TUSER_INFO g_UserInfo;
