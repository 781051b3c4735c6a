#pragma once
// A push button whose caption wraps onto more lines when it is wider than the button, as the
// order window's square side buttons ("상 품 메 뉴", "배달가능동") show theirs.
#include <QPushButton>

class WrapPushButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    static constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap;
    // Where the caption is drawn: the button less its frame margins.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
