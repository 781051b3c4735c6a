#include "customers/sms_templates.h"

#include "core/settings/ini_file.h"

namespace {
const QString kSection = QStringLiteral("USER_1");
const QString kLineMark = QStringLiteral("\u33C6"); // ㏆
} // namespace

SmsTemplateStore::SmsTemplateStore(const QString& databaseFolder)
    : fileName_(databaseFolder + QStringLiteral("SMS.Ini")) {}

const QStringList& SmsTemplateStore::keys() {
    static const QStringList names = {
        QStringLiteral("Memo1"), QStringLiteral("Memo2"),  QStringLiteral("Memo3"),
        QStringLiteral("Memo5"), QStringLiteral("Memo6"),  QStringLiteral("Memo7"),
        QStringLiteral("Memo9"), QStringLiteral("Memo10"), QStringLiteral("Memo11")};
    return names;
}

QString SmsTemplateStore::stored(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("\r\n"), kLineMark);
    s.replace(QLatin1Char('\n'), kLineMark);
    s.replace(QLatin1Char('\r'), kLineMark);
    return s;
}

QString SmsTemplateStore::restored(const QString& value) {
    QString s = value;
    return s.replace(kLineMark, QStringLiteral("\r\n"));
}

QString SmsTemplateStore::read(int index) const {
    if (index < 0 || index >= kCount)
        return {};
    return restored(IniFile(fileName_).ReadString(kSection, keys().at(index), QString()));
}

void SmsTemplateStore::write(int index, const QString& text) const {
    if (index < 0 || index >= kCount)
        return;
    // A file that cannot be written leaves the templates as they were.
    IniFile(fileName_).WriteString(kSection, keys().at(index), stored(text));
}
