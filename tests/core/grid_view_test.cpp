// The grid's cells drawn from texts laid out once look as the style draws them: every pixel of
// a grid's viewport equals that of the same grid drawn by the plain item delegate, for short
// and cut-off texts, Hangul and digits, money to the right, a selected row and an empty cell,
// and again after the texts changed under the same widths.
#include "core/grid/grid_model.h"
#include "core/ui/grid_view.h"

#include <QApplication>
#include <QImage>
#include <QStyledItemDelegate>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

QList<GridColumn> columns() {
    return {GridColumn::text(QStringLiteral("상품명"), 90), GridColumn::money(QStringLiteral("단가"), 80),
            GridColumn::text(QStringLiteral("코드"), 60), GridColumn::hidden(QStringLiteral("매장"))};
}

QImage drawn(QTableView& view) {
    view.resize(400, 200);
    return view.viewport()->grab().toImage();
}

TEST(GridViewTest, LaidOutCellsDrawAsTheStyleDrawsThem) {
    const struct {
        const char* name;
        QList<QStringList> rows;
        int selectedRow;
    } cases[] = {
        {"short texts", {{"김밥", "3000", "A1", "x"}, {"라면", "4500", "B22", "y"}}, -1},
        {"texts cut at the column's edge",
         {{"아주 길고 긴 상품의 이름 그리고 더 긴 설명", "123456789", "CODE-LONGER-THAN-ITS-COLUMN", "x"}}, -1},
        {"a selected row", {{"떡볶이", "5000", "C3", "x"}, {"순대", "6000", "D4", "y"}}, 1},
        {"empty cells", {{"", "", "E5", "x"}, {"만두", "", "", "y"}}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel model(columns());
        model.setRecords(c.rows);
        QTableView laidOut;
        setupGridView(&laidOut, &model);
        QTableView plain;
        setupGridView(&plain, &model);
        plain.setItemDelegate(new QStyledItemDelegate(&plain));
        for (QTableView* view : {&laidOut, &plain})
            if (c.selectedRow >= 0)
                view->selectRow(c.selectedRow);
        EXPECT_EQ(drawn(laidOut), drawn(plain));
        // The same widths with other texts: nothing of the texts drawn before shows.
        model.setValue(0, 0, QStringLiteral("바뀐 이름"));
        model.setValue(0, 1, QStringLiteral("77"));
        EXPECT_EQ(drawn(laidOut), drawn(plain));
    }
}

} // namespace
