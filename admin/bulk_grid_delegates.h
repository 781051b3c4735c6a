#pragma once
// Cell kinds of the bulk-settings store list: a pair of radio choices in one cell, and a
// fixed list of texts to choose from.
#include <QStringList>
#include <QStyledItemDelegate>

class RadioPairDelegate : public QStyledItemDelegate {
public:
    // The captions shown and the values stored, first and second.
    RadioPairDelegate(QStringList captions, QStringList values, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QStringList captions_;
    QStringList values_;
};

class ChoiceListDelegate : public QStyledItemDelegate {
public:
    ChoiceListDelegate(QStringList choices, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QStringList choices_;
};
