/*
 * Turns message codes into the captions and texts of error and question boxes. The lists are
 * matched by position, and lookups work on the copy of the codes that load() makes, so load()
 * comes first. A failed lookup falls back to the text of one general code, then to the bare code.
 */
#include "utilbox/message_catalogue.h"

namespace utilbox {

namespace {

const QString kUnknownCode = QStringLiteral("CMMXE1001");

// A shorter code gives a null character, which matches neither 'E' nor 'Q'. The case counts here,
// unlike in find(): "cmmxe1001" is refused as an error code.
QChar fifth(const QString& code) {
    return code.size() >= 5 ? code.at(4) : QChar();
}

} // namespace

MessageCatalogue::MessageCatalogue(QStringList codes, QStringList kinds, QStringList texts)
    : sourceCodes_(std::move(codes)), kinds_(std::move(kinds)), texts_(std::move(texts)) {}

bool MessageCatalogue::load() {
    // No codes at all read as one empty code, as an empty code array always did.
    codes_ = sourceCodes_.isEmpty() ? QStringList{QString()} : sourceCodes_;
    return !(codes_.size() == 1 && codes_.front().isEmpty());
}

std::optional<CatalogueEntry> MessageCatalogue::find(const QString& code) const {
    if (codes_.isEmpty() || (codes_.size() == 1 && codes_.front().isEmpty()))
        return std::nullopt;
    for (qsizetype i = 0; i < codes_.size(); ++i)
        if (codes_[i].compare(code, Qt::CaseInsensitive) == 0)
            return CatalogueEntry{kinds_.value(i), texts_.value(i)};
    return std::nullopt;
}

QString MessageCatalogue::messageFor(const QString& extra, const QString& code) const {
    if (const auto entry = find(code))
        return entry->kind == QLatin1String("Y") ? extra + entry->text : entry->text;
    const auto unknown = find(kUnknownCode);
    return unknown ? code + unknown->text : code;
}

CodedBox MessageCatalogue::errorBox(const QString& extra, const QString& code) const {
    const QString caption = QStringLiteral("오류[") + code + QLatin1Char(']');
    if (fifth(code) != QLatin1Char('E'))
        return {caption, code + QStringLiteral("의 메세지번호 오류입니다.")};
    return {caption, messageFor(extra, code)};
}

std::optional<CodedBox> MessageCatalogue::questionBox(const QString& extra, const QString& code) const {
    if (fifth(code) != QLatin1Char('Q'))
        return std::nullopt;
    if (find(code))
        return CodedBox{QStringLiteral("질문[") + code + QLatin1Char(']'), messageFor(extra, code)};
    // An unlisted question code gets an error caption with the general code, while the message
    // still starts with the code asked for.
    return CodedBox{QStringLiteral("오류[") + kUnknownCode + QLatin1Char(']'), messageFor(extra, code)};
}

MessageCatalogue& libraryCatalogue() {
    static MessageCatalogue catalogue({}, {}, {});
    return catalogue;
}

} // namespace utilbox
