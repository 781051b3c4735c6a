#pragma once
// The message viewer: the server messages and notices the main window's message poll
// receives, the newest on top, and the text of the one shown.
#include "ui_tfrm_msg01.h"
#include <QDialog>
#include <QPointer>
#include <QStringList>

class GridModel;

class Tfrm_MSG01 : public QDialog, public Ui::Tfrm_MSG01 {
    Q_OBJECT
public:
    // Columns of a message record, as the poll's reply delivers them.
    enum Column { ArticleNo, Title, Writer, Date, Content, ReplyLink, DetailLink, Kind, ColumnCount };

    explicit Tfrm_MSG01(QWidget* owner = nullptr);

    // Puts a message of the eight reply columns on top of the list.
    void insertMessage(const QStringList& columns);
    // Shows one record of the list in the detail area.
    void proc_MessageShow(int record);

    GridModel* messageModel;
    QString ShownArticleNo; // the message the window's own acknowledgement concerns
};

extern QPointer<Tfrm_MSG01> frm_MSG01;
