#pragma once
// The message viewer: the server messages and notices the main window's message poll
// receives, the newest on top, and the text of the one shown.
#include "core/wire/wire_row.h"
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
    void insertMessage(const WireRow& message);
    // Shows one record of the list in the detail area.
    void proc_MessageShow(int record);
    // Removes the focused record from the list; false when no record is focused.
    bool proc_ListRemove();
    // Empties the detail area; the list stays.
    void proc_DetailClear();

    void btnRemoveClick();
    // "답글": the web window forward, or opened as the main window's notice button opens it.
    void btnReplyClick();
    // "상세": the same, then the web window shows the detail address.
    void btnDetailClick();

    GridModel* messageModel;
    QString ShownArticleNo; // the message the window's own acknowledgement concerns

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int focusedRecord() const;
};

extern QPointer<Tfrm_MSG01> frm_MSG01;
