#include "admin/org_widgets.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

class TypedKeyFilter : public QObject {
public:
    TypedKeyFilter(QObject* parent, std::function<bool(QChar)> accept) : QObject(parent), accept_(std::move(accept)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            if (!text.isEmpty() && !accept_(text.at(0)))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QChar)> accept_;
};

} // namespace

void filterTypedKeys(QLineEdit* edit, std::function<bool(QChar)> accept) {
    edit->installEventFilter(new TypedKeyFilter(edit, std::move(accept)));
}

bool isDigitOrEditKey(QChar c) {
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || u == 3 || u == 8 || u == 10 || u == 13 || u == 22;
}
