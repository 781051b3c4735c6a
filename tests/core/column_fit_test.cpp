// The column fit of a list grid while its view is destroyed: a model that is the view's child
// goes after the view's own parts, and a model that resets as it goes (as QTableWidget's does)
// must not make the fit read the view or its header, which are gone by then.
#include "core/ui/column_fit.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

struct Destruction {
    bool viewGoing = false;
    int readsAfter = 0;
};

class ResettingModel : public QAbstractTableModel {
public:
    ResettingModel(Destruction& d, QObject* parent) : QAbstractTableModel(parent), d_(d) {}
    ~ResettingModel() override {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& = {}) const override { return counted(3); }
    int columnCount(const QModelIndex& = {}) const override { return counted(2); }
    QVariant data(const QModelIndex&, int role) const override {
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("값")) : QVariant();
    }
    QVariant headerData(int, Qt::Orientation, int role) const override {
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("상품명")) : QVariant();
    }

private:
    // While the view goes, a read is counted and answers an empty model, so that the fault shows
    // as a count instead of a read of freed memory.
    int counted(int n) const {
        if (!d_.viewGoing)
            return n;
        ++d_.readsAfter;
        return 0;
    }
    Destruction& d_;
};

class GoingView : public QTableView {
public:
    explicit GoingView(Destruction& d) : d_(d) {}
    ~GoingView() override { d_.viewGoing = true; }

private:
    Destruction& d_;
};

TEST(ColumnFit, AModelResetWhileItsViewIsDestroyedReadsNothing) {
    Destruction destruction;
    auto* view = new GoingView(destruction);
    view->setModel(new ResettingModel(destruction, view));
    new ColumnFit(view, [](int) { return true; });
    EXPECT_GT(view->columnWidth(0), 0);
    delete view;
    EXPECT_TRUE(destruction.viewGoing);
    EXPECT_EQ(destruction.readsAfter, 0) << "the fit read the model after its view began to go";
}

} // namespace
