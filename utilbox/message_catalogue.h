#pragma once
// The message catalogue behind the coded boxes: parallel lists of codes ("CMMXE1001"),
// kinds ("Y" puts the caller's extra text in front) and texts. The library's own lists
// are empty, so every lookup fails and the coded boxes show the code itself.
#include <QString>
#include <QStringList>
#include <optional>

namespace utilbox {

struct CatalogueEntry {
    QString kind;
    QString text;
};

// Caption and message of one coded box.
struct CodedBox {
    QString caption;
    QString message;
};

class MessageCatalogue {
public:
    MessageCatalogue(QStringList codes, QStringList kinds, QStringList texts);

    // Builds the list of codes; false when it holds nothing but one empty code.
    bool load();
    // Codes compare without regard to case; nothing before load() or when the list is empty.
    std::optional<CatalogueEntry> find(const QString& code) const;

    // The error box of a code ("오류[code]"); codes whose fifth character is not "E" are refused.
    CodedBox errorBox(const QString& extra, const QString& code) const;
    // The question box of a code whose fifth character is "Q"; nothing for other codes.
    std::optional<CodedBox> questionBox(const QString& extra, const QString& code) const;

private:
    QString messageFor(const QString& extra, const QString& code) const;

    QStringList sourceCodes_;
    QStringList kinds_;
    QStringList texts_;
    QStringList codes_;
};

// The library's catalogue (empty lists).
MessageCatalogue& libraryCatalogue();

} // namespace utilbox
