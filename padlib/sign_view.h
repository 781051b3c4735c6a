#pragma once
// The pad link's face on the signature window: its picture stretched over the panel, white
// where there is none, redrawn whenever the link's picture changes.
#include <QPointer>
#include <QWidget>

namespace zorvpad {

class TzorvVTR;

class SignView : public QWidget {
    Q_OBJECT
public:
    explicit SignView(QWidget* parent = nullptr);
    void setLink(TzorvVTR* link);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<TzorvVTR> link_;
};

} // namespace zorvpad
