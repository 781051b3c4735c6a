/*
 * Fills combo boxes and grids from the global master-data tables and keeps name and code lists in
 * step. The fillers add a name and its code together, so one index means the same item in both
 * lists, which is what PairComboLists relies on. The grid functions build a full set of records
 * and hand it to the model in one call.
 */
#include "core/ui/combo_fillers.h"

#include "core/grid/grid_model.h"
#include "core/master/master_data.h"
#include "core/session/user_info.h"

#include <QComboBox>
#include <memory>

namespace {
const QString kAll = QStringLiteral("전체");

void selectFirst(QComboBox* a, QComboBox* b) {
    if (a->count() > 0)
        a->setCurrentIndex(0);
    if (b->count() > 0)
        b->setCurrentIndex(0);
}
} // namespace

// While the two are refilled their counts differ, and moving one to an index the other lacks
// would bounce between them; the guard lets a move go one way only.
void PairComboLists(QComboBox* names, QComboBox* codes) {
    // Shared by both connections, and kept alive by their lambdas after this function returns.
    auto moving = std::make_shared<bool>(false);
    const auto follow = [moving](QComboBox* other) {
        return [moving, other](int index) {
            if (*moving)
                return;
            *moving = true;
            other->setCurrentIndex(index);
            *moving = false;
        };
    };
    QObject::connect(names, &QComboBox::currentIndexChanged, codes, follow(codes));
    QObject::connect(codes, &QComboBox::currentIndexChanged, names, follow(names));
}

void FillHdBrCombos(QComboBox* hdCode, QComboBox* hdName, QComboBox* brCode, QComboBox* brName,
                    const QString& addAll, const QString& selectOwn) {
    if (!hdCode || !hdName || !brCode || !brName)
        return;
    for (QComboBox* c : {hdCode, hdName, brCode, brName})
        c->clear();
    if (addAll == QLatin1String("Y")) {
        brCode->addItem(kAll);
        brName->addItem(kAll);
    }
    // Without a selected branch in g_SelBrNo the request for the own branch is dropped and the
    // first entry is chosen.
    const bool own = selectOwn == QLatin1String("Y") && !g_SelBrNo.BrCode.isEmpty();
    QString previousHdName;
    for (int i = 0; i < g_BranchCodes.size(); ++i) {
        const TBR_NO_LIST row = g_BranchList.at(i);
        // Only neighbouring rows are compared, so a distributor is listed once as long as its rows
        // stand together: A, A, B gives A, B.
        if (i == 0 || row.HdName() != previousHdName) {
            hdCode->addItem(row.HdCode());
            hdName->addItem(row.HdName());
        }
        previousHdName = row.HdName();
        // The code decides what is a duplicate; the first row of a code supplies the name.
        if (brCode->findText(row.BrCode(), Qt::MatchExactly) < 0) {
            brCode->addItem(row.BrCode());
            brName->addItem(row.BrName());
        }
        // The index is looked up in the combo because it differs from i: with "전체" at 0 and rows
        // 10, 10, 20, branch 20 has i = 2 and index 2, but without "전체" index 1.
        if (own && row.BrCode() == g_SelBrNo.BrCode) {
            // The own branch is picked by its code, so a repeated row cannot shift it.
            const int index = brCode->findText(row.BrCode(), Qt::MatchExactly);
            brCode->setCurrentIndex(index);
            brName->setCurrentIndex(index);
        }
    }
    selectFirst(hdCode, hdName);
    // Skipped for the own branch, since it would undo the choice made in the loop.
    if (!own)
        selectFirst(brCode, brName);
}

void FillBranchCombos(QComboBox* brCode, QComboBox* brName, const QString& addAll) {
    brCode->clear();
    brName->clear();
    if (addAll == QLatin1String("Y")) {
        brCode->addItem(kAll);
        brName->addItem(kAll);
    }
    for (int i = 0; i < g_BranchCodes.size(); ++i) {
        const TBR_NO_LIST row = g_BranchList.at(i);
        if (brCode->findText(row.BrCode(), Qt::MatchExactly) >= 0)
            continue;
        brCode->addItem(row.BrCode());
        brName->addItem(row.BrName());
    }
    selectFirst(brCode, brName);
}

void FillCodeCombos(QComboBox* name, QComboBox* code) {
    name->clear();
    code->clear();
    name->addItem(QStringLiteral("선택없음"));
    code->addItem(QStringLiteral("선택없음"));
    for (size_t i = 0; i < g_BankCodes.size(); ++i) {
        // An empty code is passed over together with its name, which keeps the two lists aligned.
        if (g_BankCodes[i].isEmpty())
            continue;
        name->addItem(g_BankNames[i]);
        code->addItem(g_BankCodes[i]);
    }
    selectFirst(name, code);
}

void FillStoreGrid(GridModel* view, const QString& brCode, const QString& nameFilter) {
    QList<QStringList> records;
    for (int i = 0; i < g_StoreList.count(); ++i) {
        const TST_NO_LIST store = g_StoreList.at(i);
        if (store.BrCode() != brCode)
            continue;
        // An empty filter lets every store of the branch through; otherwise the match is
        // case-sensitive and may lie anywhere in the name.
        if (!nameFilter.isEmpty() && !store.StName().contains(nameFilter))
            continue;
        records.append({store.StName(), store.StCode()});
    }
    view->setRecords(records);
}

void SetGridCheckAll(GridModel* view, int column, bool value) {
    QList<QStringList> records;
    records.reserve(view->recordCount());
    for (int r = 0; r < view->recordCount(); ++r) {
        QStringList rec = view->record(r);
        // A record too short for the check column is padded first: with 2 fields and column 4 it
        // grows to 5. The column must not be negative.
        while (rec.size() <= column)
            rec.append(QString());
        rec[column] = value ? QStringLiteral("1") : QStringLiteral("0");
        records.append(rec);
    }
    view->setRecords(records);
}
