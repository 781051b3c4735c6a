/*
 * Rebuilds the four combos from g_BranchList after clearing them, adding code and name together so
 * that the two combos of a pair stay in step row for row.
 */
#include "core/hd_br_combos.h"

#include "core/master_data.h"
#include "core/user_info.h"

#include <QComboBox>

void FillHdBrCombos(QComboBox* hdCode, QComboBox* hdName, QComboBox* brCode, QComboBox* brName,
                    const QString& addAll, const QString& selectOwn) {
    if (!hdCode || !hdName || !brCode || !brName)
        return;
    for (QComboBox* c : {hdCode, hdName, brCode, brName})
        c->clear();
    if (addAll == QLatin1String("Y")) {
        brCode->addItem(QStringLiteral("전체"));
        brName->addItem(QStringLiteral("전체"));
    }
    const bool own = selectOwn == QLatin1String("Y") && !g_SelBrNo.BrCode.isEmpty();
    // The shorter of the two tables bounds the loop, so at(i) stays inside g_BranchList.
    const int count = int(qMin<qsizetype>(g_BranchCodes.size(), g_BranchList.count()));
    QString previousHdName;
    for (int i = 0; i < count; ++i) {
        const TBR_NO_LIST b = g_BranchList.at(i);
        // Only the row before is compared, so a distributor's rows must be adjacent for it to
        // appear once: A, A, B gives A, B. The test for i == 0 admits a first row with an empty
        // name, which would equal the still empty previousHdName.
        if (i == 0 || b.HdName() != previousHdName) {
            hdCode->addItem(b.HdCode());
            hdName->addItem(b.HdName());
        }
        previousHdName = b.HdName();
        if (brCode->findText(b.BrCode()) < 0) {
            brCode->addItem(b.BrCode());
            brName->addItem(b.BrName());
        }
        if (own && b.BrCode() == g_SelBrNo.BrCode) {
            brCode->setCurrentIndex(i);
            brName->setCurrentIndex(i);
        }
    }
    hdCode->setCurrentIndex(hdCode->count() ? 0 : -1);
    hdName->setCurrentIndex(hdName->count() ? 0 : -1);
    if (!own) {
        brCode->setCurrentIndex(brCode->count() ? 0 : -1);
        brName->setCurrentIndex(brName->count() ? 0 : -1);
    }
}
