#pragma once
// The "edit this row" face of an editor that a list opens, and how the list hears of its
// saves. The list hands the editor the reply row of a record (an empty row shows it as it
// stands). Once a save went through, the editor tells the list registered for its kind, which
// searches again and, after a change, chooses the saved record again by its key. An editor
// knows no list, and a list nothing of an editor beyond this face.
#include "core/session/hosts.h"

#include <QString>
#include <QStringList>
#include <functional>

class ListGrid;

class RowEditor {
public:
    struct Saved {
        QString key;
        bool change = false; // a record the list showed was changed, not a new one stored
    };

    virtual ~RowEditor() = default;
    virtual void editRow(const QStringList& row) = 0;
};

// What the list of an editor's rows serves while it is open.
template <class Editor> class EditedRows {
public:
    virtual ~EditedRows() = default;
    virtual void rowSaved(const RowEditor::Saved& saved) = 0;
};

// A dialog of Editor's kind tells the list of its rows through this.
template <class Editor> class ReportsSaves {
protected:
    // Called once a save went through, before the dialog closes; nothing while no list is open.
    static void reportSaved(const RowEditor::Saved& saved) {
        if (EditedRows<Editor>* list = host<EditedRows<Editor>>())
            list->rowSaved(saved);
    }
};

template <class Editor> class RowEditorOf : public RowEditor, public ReportsSaves<Editor> {};

// The list's side of a save: `search` runs, then after a change the record whose grid column
// keyColumn holds the key is chosen.
void showSavedRow(ListGrid& grid, int keyColumn, const RowEditor::Saved& saved,
                  const std::function<void()>& search);

// A member of a list window: while it lives, the saves of Editor's kind search the list again
// and keep the saved row.
template <class Editor> class SavedRowsOf : public EditedRows<Editor> {
public:
    SavedRowsOf(std::function<ListGrid*()> grid, int keyColumn, std::function<void()> search)
        : shown_(
              [grid = std::move(grid), keyColumn, search = std::move(search)](const RowEditor::Saved& saved) {
                  if (ListGrid* list = grid())
                      showSavedRow(*list, keyColumn, saved, search);
              }) {}
    // A list that shows a save its own way.
    explicit SavedRowsOf(std::function<void(const RowEditor::Saved&)> shown) : shown_(std::move(shown)) {}
    void rowSaved(const RowEditor::Saved& saved) override { shown_(saved); }

private:
    std::function<void(const RowEditor::Saved&)> shown_;
    HostRegistration<EditedRows<Editor>> registration_{this};
};
