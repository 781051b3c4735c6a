/*
 * Flattens the branch list into selector rows and turns a chosen row back into the shared
 * selection, whose codes requestStoreCharge sends for users who are not at store level.
 * buildBranchSelectorRows also refills the parallel code, name and telephone lists, so
 * branchTelephone depends on it having run. For the status bar, reply pages are read one at a time
 * and storeChargePanels lays a row out as panel texts.
 */
#include "core/session/branch_selector.h"

#include "core/link/desk_proc.h"
#include "core/link/envelope.h"
#include "core/session/main_lists.h"
#include "core/master/master_data.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/text/phone_text.h"
#include "core/link/request.h"
#include "core/session/user_info.h"

#include <QLocale>
#include <pugixml.hpp>

QStringList g_MainBranchCol10Texts;

namespace {

bool showsDistributorRows(int level) {
    return level == 10 || level == 40 || level == 41 || level == 42 || level == 70 || level == 71;
}

int levelOr(const QString& userType, int fallback) {
    bool ok = false;
    const int n = userType.trimmed().toInt(&ok);
    return ok ? n : fallback;
}

} // namespace

QList<QStringList> buildBranchSelectorRows(const QString& userType) {
    g_MainBranchCodes.clear();
    g_MainBranchNames.clear();
    g_MainBranchCol10Texts.clear();
    QList<QStringList> rows;
    QString lastHd;
    const int level = levelNumber(userType);
    if (level == 10 || level == 70 || level == 71) {
        rows.append({QString(), QStringLiteral(" 전체"), QString(), QStringLiteral("0"),
                     QStringLiteral("전체보기"), QString(), QString(), QString(), QString()});
        // Starting with this code means branches of A000 at the head of the list get no
        // distributor row of their own.
        lastHd = QStringLiteral("A000");
    }
    // A user type that is not a number counts as 40 here and so gets distributor rows.
    const bool distributorRows = showsDistributorRows(levelOr(userType, 40));
    // The shorter of the two sources bounds the loop, so neither is read past its end.
    const int count = int(qMin<qsizetype>(g_BranchCodes.size(), g_BranchList.count()));
    for (int i = 0; i < count; ++i) {
        const TBR_NO_LIST b = g_BranchList.at(i);
        if (b.HdCode().startsWith(QLatin1Char('B')))
            continue;
        // The three lists grow together, because branchTelephone uses an index found in one to
        // read another. A branch skipped above is in none of them.
        g_MainBranchCodes.append(b.BrCode());
        g_MainBranchNames.append(b.BrName());
        g_MainBranchCol10Texts.append(b.column(u"fax"));
        // Only a change of code from the previous branch adds a distributor row, so the list must
        // come grouped by distributor; one that returns after another would get a second row.
        if (b.HdCode() != lastHd && distributorRows) {
            rows.append({b.HdCode(), b.HdName(), QString(), QStringLiteral("0"),
                         b.HdName() + QStringLiteral(" 전체보기"), QString(), QString(), QString(),
                         b.CallCenterCode()});
            lastHd = b.HdCode();
        }
        rows.append({b.HdCode(), b.HdName(), b.BrCode(), QStringLiteral("1"), b.BrName(),
                     FormatPhoneNumber(b.BrTel()), b.MapX(), b.MapY(), b.CallCenterCode()});
    }
    return rows;
}

void applyBranchSelection(const QStringList& row) {
    // value() gives an empty text for a column the row lacks, so a short or empty row clears the
    // selection instead of failing.
    g_SelBrNo.HdCode = row.value(kSelHdCode).left(5);
    g_SelBrNo.BrCode = row.value(kSelBrCode).left(5);
    g_SelBrNo.CallCenterCode = row.value(kSelCallCenter).left(5);
    g_SelBrNo.StCode.clear();
    // Windows show the names of the selection along with the codes.
    g_SelBrNo.HdName = row.value(kSelHdCode).isEmpty() ? QString() : row.value(kSelHdName);
    g_SelBrNo.BrName = row.value(kSelBrCode).isEmpty() ? QString() : row.value(kSelName);
}

QString branchSelectorHint(const QStringList& row) {
    QString hint = row.value(kSelName);
    if (!row.value(kSelTel).isEmpty())
        hint += QStringLiteral(" 연락처 : ") + row.value(kSelTel);
    return hint;
}

QString branchTelephone(const QString& brCode) {
    const qsizetype row = g_MainBranchCodes.indexOf(brCode);
    // An empty code is refused even if a listed branch has an empty one. With duplicate codes the
    // first entry answers.
    return row < 0 || brCode.isEmpty() ? QString() : g_MainBranchCol10Texts.value(row);
}

QString BranchVAccountByCode(const QString& brCode) {
    // Searches the branch list itself, so it also finds the branches that buildBranchSelectorRows
    // leaves out.
    const int count = int(qMin<qsizetype>(g_BranchCodes.size(), g_BranchList.count()));
    for (int i = 0; i < count; ++i)
        if (g_BranchList.text(i, BranchSchema::BrCode) == brCode)
            return g_BranchList.text(i, BranchSchema::VAccount);
    return QString();
}

StoreChargeInfo storeChargePanels(const WireRow& row) {
    StoreChargeInfo info;
    QStringList& p = info.panels;
    // All eleven entries must exist before the assignments by index below; panels 7 and 10 stay
    // empty.
    for (int i = 0; i < 11; ++i)
        p.append(QString());
    bool ok = false;
    const double cash = row[u"cash"].trimmed().toDouble(&ok);
    p[0] = row[u"unitName"];
    // The English locale groups thousands and no decimals are kept: "12500" shows as 12,500. Text
    // that is not a number shows as 0.
    p[1] = QStringLiteral("캐쉬:") + QLocale(QLocale::English).toString(ok ? cash : 0.0, 'f', 0);
    // The owner's telephone, grouped as a telephone number (the account-number grouping made
    // 02-555-0101 read "0255-5010-1").
    p[2] = row[u"owner"] + QLatin1Char('(') + FormatPhoneNumber(row[u"tel"]) + QLatin1Char(')');
    p[3] = g_UserInfo.UserId;
    p[4] = g_UserInfo.UserType;
    info.storeLevel = isStoreLevel(g_UserInfo.UserType);
    // Panels 5 and 6 have two meanings: the user's own codes, or, at store level, the extra delay
    // and surcharge. The alerts can only be set in the second case.
    if (!info.storeLevel) {
        p[5] = g_UserInfo.HdCode;
        p[6] = g_UserInfo.BrCode;
    } else {
        p[5] = QStringLiteral("추가지연시간:") + row[u"extraDelayMinutes"] + QStringLiteral("분");
        p[6] = QStringLiteral("할증추가요금:") + row[u"surcharge"] + QStringLiteral("원");
        info.delayAlert = row[u"extraDelayMinutes"] != QLatin1String("0");
        info.surchargeAlert = row[u"surcharge"] != QLatin1String("0");
    }
    p[8] = kVersionPanel;
    p[9] = QStringLiteral("고객센터 : ") + kSupportTel;
    return info;
}

bool requestStoreCharge(QString& cash, StoreChargeInfo& info) {
    if (!menuRight(15))
        return false;
    const bool store = isStoreLevel(g_UserInfo.UserType);
    ProcCall call(QStringLiteral("SP_CSC_0112_V_20131209"));
    call.set(u"userLevel", g_UserInfo.UserType)
        .set(u"hdCode", store ? g_UserInfo.HdCode : g_SelBrNo.HdCode)
        .set(u"brCode", store ? g_UserInfo.BrCode : g_SelBrNo.BrCode)
        .set(u"stCode", store ? g_UserInfo.StCode : g_SelBrNo.StCode)
        .pageSize(500)
        .timeout(20000)
        .dump(QStringLiteral("charge_info"))
        .rawPages();
    const ProcResult raw = RunDeskProc(call);
    if (!raw.sent)
        return false;
    // The pages are parsed with a quiet copy of the call, so the loop below decides which failures
    // are shown: a malformed page gets a box, a refusal does not.
    ProcCall reader(call);
    reader.quiet();
    // While this is false, cash and info are as the caller passed them. Once a row is stored it
    // stays true, so a bad later page still returns the earlier values as a success.
    bool filled = false;
    for (const QString& page : raw.pageTexts) {
        pugi::xml_document doc;
        if (!ParseXmlPage(page, doc)) {
            ShowMessageBox(kMainMalformedReply, kBoxInfo);
            return filled;
        }
        const ProcResult read = ReadPages({page}, reader);
        if (!read.ok)
            return filled; // a refusal ends the refresh without a word
        for (const WireRow row : read.named()) {
            if (row.size() <= 1)
                continue;
            info = storeChargePanels(row);
            cash = row[u"cash"];
            filled = true;
        }
    }
    return filled;
}
