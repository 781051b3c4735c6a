#pragma once
// One user's menu rights as the rights dialog edits them: the menus in the order the server
// listed them, each with its right, the rules that tie a sub-menu's head to its items, and
// the rights text the server stores.
#include <QList>
#include <QString>

struct MenuRightRow {
    QString mainName;
    QString subName;
    QString menuName;
    QString code;          // six digits; an item "00" is the head of its sub-menu
    QString description;
    QChar right = QLatin1Char('0');

    bool isHead() const { return code.endsWith(QLatin1String("00")); }
};

// Only a branch or distributor MASTER may hold the rights of the user administration.
inline const QString kMasterRightsOnly = QStringLiteral("사용자 권한은 총판MASTER와 지사MASTER만 가능합니다.");

class MenuRightsTable {
public:
    void clear() { rows_.clear(); }
    // A menu-list reply row: code in columns 0-2, names 3-5, description 6, the default
    // flags 7, whose character for the level is the row's right.
    void appendReplyRow(const QStringList& columns, const QString& level);
    void append(MenuRightRow row) { rows_.append(std::move(row)); }
    const QList<MenuRightRow>& rows() const { return rows_; }
    int find(const QString& code) const;

    // Entries of code and right, "," within a main menu and "/" where it changes.
    QString rightsText() const;
    // Each entry sets the right of the row of its code; entries of other codes are ignored.
    // With a level, the MASTER rule holds too: rights a user of that level may not hold stay "0".
    void apply(const QString& rightsText, const QString& masterRuleLevel = QString());
    // The user switched a right: the MASTER rule, then the head and item rule. The refusal's
    // text, or empty when the change was taken.
    QString change(int row, bool on, const QString& level);

    static bool mayHoldMasterRights(const QString& level);
    static bool isMasterRight(const QString& code);

private:
    void followHead(int row);

    QList<MenuRightRow> rows_;
};
