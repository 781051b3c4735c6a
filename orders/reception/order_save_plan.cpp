/*
 * Works out what a save sends and how its reply reads, from plain values and the shared telephone
 * lists, without touching controls or sending anything. Goods rows become a price rest and store
 * groups; the service kind then decides which fallbacks telephoneValues goes through. Those
 * fallbacks run in a fixed order, since later ones build on numbers filled by earlier ones.
 */
#include "orders/reception/order_save_plan.h"

#include "core/link/envelope.h"
#include "core/master/master_data.h"
#include "core/text/text_routines.h"
#include "orders/reception/fee_rules.h"

#include <algorithm>
#include <pugixml.hpp>

namespace {

const QString kOrderAgency = QStringLiteral("1");
const QString kDeliveryAgency = QStringLiteral("2");
const QString kQuickService = QStringLiteral("3");

QString noDashes(const QString& text) { return RemoveChar(QStringLiteral("-"), text.trimmed()); }

qint64 saleOf(const SaveGoodsRow& row) { return wholeOrZero(RemoveChar(QStringLiteral(","), row.sale)); }

// The branch's number of a kind; a kind that is no number counts as otherKind.
QString branchTel(const QString& branchCode, int kind, int otherKind) {
    // The first match wins, and its number is returned as stored, dashes included.
    for (int i = 0; i < g_BranchTelList.count(); ++i) {
        const TTEL_INFO tel = g_BranchTelList.at(i);
        bool number = false;
        const int rowKind = tel.Kind().trimmed().toInt(&number);
        // With otherKind 2 an unreadable kind cannot match a search for 1; with otherKind 3 it
        // does match a search for 3.
        if (tel.Code() == branchCode && (number ? rowKind : otherKind) == kind)
            return tel.Tel();
    }
    return QString();
}

QString storeTel(const QString& storeCode) {
    for (int i = 0; i < g_StoreTelList.count(); ++i) {
        const TTEL_INFO tel = g_StoreTelList.at(i);
        // An entry without a store code ends the search, so entries after it are not looked at.
        if (tel.StCode().isEmpty())
            break;
        if (tel.StCode() == storeCode)
            return noDashes(tel.Tel());
    }
    return QString();
}

} // namespace

qint64 goodsPriceRest(qint64 goodsPrice, const QList<SaveGoodsRow>& rows) {
    // A price of 20000 with rows of "12,000" and "5,000" leaves 3000.
    qint64 rest = goodsPrice;
    for (const SaveGoodsRow& row : rows)
        rest -= saleOf(row);
    return rest;
}

QList<StoreGroup> storeGroups(const QList<SaveGoodsRow>& rows) {
    QList<StoreGroup> groups;
    for (const SaveGoodsRow& row : rows) {
        if (row.storeCode.isEmpty())
            continue;
        // Store code and branch together make the key, so one store under two branches gives two
        // groups.
        auto found = std::find_if(groups.begin(), groups.end(), [&](const StoreGroup& g) { return g.key == row.key(); });
        if (found == groups.end()) {
            // The first row names the group and is not counted in furtherRows: three rows of one
            // store give the first one's name and 2.
            groups.append({row.storeCode, row.branch, row.storeName, row.key(), saleOf(row), row.name, 0});
            continue;
        }
        found->goodsAmount += saleOf(row);
        ++found->furtherRows;
    }
    return groups;
}

QString saveServiceKind(bool storeUser, const bool (&radioChecked)[5]) {
    // The two user classes read separate radios: a store user with only radio 1 checked gets an
    // empty kind.
    if (storeUser) {
        if (radioChecked[3])
            return kOrderAgency;
        return radioChecked[4] ? kDeliveryAgency : QString();
    }
    for (int i = 0; i < 3; ++i)
        if (radioChecked[i])
            return QString::number(i + 1);
    return QString();
}

QString statusOfMode(const QString& mode, bool reserved) {
    // Only this mode looks at reserved; the other modes send the same status either way.
    if (mode == kSaveMode)
        return reserved ? QStringLiteral("14") : QStringLiteral("1");
    if (mode == kQuestionMode)
        return QStringLiteral("5");
    if (mode == kWaitMode)
        return QStringLiteral("6");
    if (mode == kOwnDeliveryMode)
        return QStringLiteral("18");
    return QString();
}

bool SaveReplyPage::numbered() const {
    // The space after the digit keeps a code such as "30" from counting. Only the code is tested,
    // so rows may still be empty.
    return code == QLatin1String("1") || code.startsWith(QLatin1String("3 ")) || code.startsWith(QLatin1String("4 "));
}

SaveReplyPage readSaveReplyPage(const QString& page) {
    SaveReplyPage read;
    pugi::xml_document doc;
    if (!ParseXmlPage(page, doc))
        return read;
    try {
        read.code = GetDocReturnCode(doc);
    } catch (const XmlReadError&) {
        return read;
    }
    // Set only once the return code has been read; a page failing earlier comes back with xml
    // false and no rows.
    read.xml = true;
    const pugi::xml_node data = doc.child("Mirelo").child("Service").child("Data");
    // pugixml gives empty nodes for missing children, so a reply without Data simply yields no
    // rows.
    for (pugi::xml_node list = data.child("List"); list; list = list.next_sibling("List"))
        read.rows.append(SplitText(kFieldSep, QString::fromUtf8(list.attribute("Value").value())));
    return read;
}

TelephoneValues telephoneValues(const TelephoneInput& in, const QString& dialledNo) {
    TelephoneValues out;
    // A customer number of blanks counts as missing and gives way to the call's number.
    out.customerTel = noDashes(in.customerTel.trimmed().isEmpty() ? in.callTel : in.customerTel);
    out.secondTel = noDashes(in.secondTel);
    out.dialledNo = dialledNo;
    if (in.serviceKind == kOrderAgency) {
        // A number already kept for the window wins; otherwise an edit takes the loaded order's
        // number and a new order the branch's.
        if (out.dialledNo.isEmpty())
            out.dialledNo = in.update ? in.loadedRepTel : branchTel(in.branchCode, 1, 2);
    } else if (in.serviceKind == kQuickService) {
        // An edit keeps the number the order came in on, as order agency does: the branch's
        // quick number may not be the one the caller dialled.
        if (out.dialledNo.isEmpty() && in.update)
            out.dialledNo = in.loadedRepTel;
        // Reached with an empty number by a new order, or by an edit whose loaded order had none.
        if (out.dialledNo.isEmpty())
            out.dialledNo = branchTel(in.branchCode, 3, 3);
    } else if (in.serviceKind == kDeliveryAgency) {
        if (in.storeUser && !out.dialledNo.isEmpty())
            out.storeNumber = noDashes(out.dialledNo);
        // For a counsellor the number last looked up replaces even a kept representative number.
        if (!in.storeUser && !noDashes(in.lookedUpTel).isEmpty())
            out.dialledNo = noDashes(in.lookedUpTel);
        // Must precede the store number below, which copies this value for a counsellor.
        if (out.dialledNo.isEmpty())
            out.dialledNo = storeTel(in.groupStoreCode);
        // Still empty for a counsellor, and for a store user who came without a representative
        // number; the latter takes the first entry of the store list.
        if (out.storeNumber.isEmpty()) {
            if (in.storeUser)
                out.storeNumber = g_StoreTelList.count() > 0 ? noDashes(g_StoreTelList.at(0).Tel()) : QString();
            else
                out.storeNumber = noDashes(out.dialledNo);
        }
        // In delivery agency the second number takes the customer's place: the first is dropped
        // and the second is sent empty.
        if (!out.secondTel.isEmpty()) {
            out.customerTel = out.secondTel;
            out.secondTel.clear();
        }
        // Comes last because it needs the store number settled and the second number already moved
        // up.
        if (out.customerTel.isEmpty())
            out.customerTel = out.storeNumber;
    }
    return out;
}
