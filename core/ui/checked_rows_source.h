#pragma once
// The lists whose checked rows a dialog of another folder sends to (the SMS dialog's
// "CUT", "CMP_BR", "CMP_ST", "WOR", the message dialog's "5" and "6"), by the mode the
// dialog is opened with. Each list's window enters its own modes while it exists, so the
// dialog reads the rows without knowing the window; a mode without an entry sends nothing.
#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

class ListGridModel;
class QCheckBox;
class QTableView;

struct CheckedRowsSource {
    QPointer<ListGridModel> model;
    QPointer<QTableView> view;
    int numberColumn = -1;        // grid column of the telephone number (SMS modes)
    QPointer<QCheckBox> checkAll; // the list's check-all box, cleared after a send
};

// The entry of a mode, while its window and list exist.
std::optional<CheckedRowsSource> checkedRowsSource(const QString& mode);

// A window's entries, removed when the window (this member) goes. A later entry of the same
// mode replaces an earlier one; a window going never removes another window's entry.
class CheckedRowsRegistration {
public:
    CheckedRowsRegistration() = default;
    ~CheckedRowsRegistration();
    CheckedRowsRegistration(const CheckedRowsRegistration&) = delete;
    CheckedRowsRegistration& operator=(const CheckedRowsRegistration&) = delete;

    void enter(const QString& mode, const CheckedRowsSource& source);

private:
    std::vector<QString> modes_;
};
