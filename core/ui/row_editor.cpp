/*
 * Refreshes a list after a save and reselects the changed record.
 */
#include "core/ui/row_editor.h"

#include "core/ui/list_grid.h"

void showSavedRow(ListGrid& grid, int keyColumn, const RowEditor::Saved& saved,
                  const std::function<void()>& search) {
    search();
    // A new record or a negative keyColumn needs only the search.
    if (!saved.change || keyColumn < 0)
        return;
    const int record = grid.findRecord(keyColumn, saved.key);
    if (record >= 0)
        grid.selectRecord(record);
}
