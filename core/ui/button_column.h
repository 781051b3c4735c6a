#pragma once
// A grid column of push buttons, each showing the same caption (the grid packs' button
// columns): a left click on a button makes its row current and reports it.
#include <QStyledItemDelegate>

class ButtonColumnDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ButtonColumnDelegate(const QString& caption, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    void pressed(const QModelIndex& index);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QString caption_;
};
