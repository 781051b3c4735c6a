#pragma once
// The web window that shows the notice pages of the web server.
#include <QPointer>
#include <QWidget>
#include <memory>

namespace Ui {
class Tfrm_WEB;
}

class Tfrm_WEB : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm_WEB(QWidget* owner = nullptr);
    ~Tfrm_WEB() override;

private:
    std::unique_ptr<Ui::Tfrm_WEB> ui;
};

extern QPointer<Tfrm_WEB> frm_WEB;
