#pragma once
// The message viewer: the server messages and notices the main window's message poll
// receives, the newest on top, and the text of the one shown.
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <memory>

namespace Ui {
class Tfrm_MSG01;
}
class GridModel;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

class Tfrm_MSG01 : public QDialog {
    Q_OBJECT
public:
    // Columns of a message record, as the poll's reply delivers them.
    enum Column { ArticleNo, Title, Writer, Date, Content, ReplyLink, DetailLink, Kind, ColumnCount };

    explicit Tfrm_MSG01(QWidget* owner = nullptr);
    ~Tfrm_MSG01() override;

    // Puts a message of the eight reply columns on top of the list.
    void insertMessage(const QStringList& columns);
    // Shows one record of the list in the detail area.
    void proc_MessageShow(int record);

    QTableView* cxGridMessage;
    GridModel* messageModel;
    QLabel* lblArticleNo;
    QLineEdit* edtTitle;
    QLineEdit* edtWriter;
    QLineEdit* edtDate;
    QPlainTextEdit* memContent;
    QPushButton* btnReply;
    QPushButton* btnDetail;
    QString ShownArticleNo; // the message the window's own acknowledgement concerns

private:
    std::unique_ptr<Ui::Tfrm_MSG01> ui;
};

extern QPointer<Tfrm_MSG01> frm_MSG01;
