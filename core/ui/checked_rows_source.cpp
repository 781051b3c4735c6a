/*
 * Keeps one table from mode to list for the whole program, which registrations fill and clear and
 * lookups read.
 */
#include "core/ui/checked_rows_source.h"

#include "core/grid/list_grid_model.h"

#include <QCheckBox>
#include <QHash>
#include <QTableView>

namespace {

struct Entry {
    const CheckedRowsRegistration* owner = nullptr;
    CheckedRowsSource source;
};

QHash<QString, Entry>& entries() {
    static QHash<QString, Entry> table;
    return table;
}

} // namespace

std::optional<CheckedRowsSource> checkedRowsSource(const QString& mode) {
    const auto it = entries().constFind(mode);
    // The QPointers turn null when the model or view is deleted, so a stale entry counts as none.
    if (it == entries().constEnd() || !it->source.model || !it->source.view)
        return std::nullopt;
    return it->source;
}

void CheckedRowsRegistration::enter(const QString& mode, const CheckedRowsSource& source) {
    entries().insert(mode, Entry{this, source});
    modes_.push_back(mode);
}

CheckedRowsRegistration::~CheckedRowsRegistration() {
    for (const QString& mode : modes_) {
        const auto it = entries().find(mode);
        // After another registration has entered the same mode, owner no longer matches and the
        // entry stays.
        if (it != entries().end() && it->owner == this)
            entries().erase(it);
    }
}
