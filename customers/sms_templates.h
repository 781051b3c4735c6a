#pragma once
// The nine SMS templates of "SMS.Ini" (section USER_1), shared by the SMS send dialog and the
// SMS composer. A template's line breaks are stored as "㏆" (A7 EF in the code page), since
// an INI value ends at its line; reading turns them back. A file that cannot be read or
// written changes nothing and is not reported.
#include <QString>
#include <QStringList>

class SmsTemplateStore {
public:
    // The file "SMS.Ini" in the folder given (g_DatabasePath).
    explicit SmsTemplateStore(const QString& databaseFolder);

    static constexpr int kCount = 9;
    // Memo1, Memo2, Memo3, Memo5, Memo6, Memo7, Memo9, Memo10, Memo11: there is no Memo4 or Memo8.
    static const QStringList& keys();

    const QString& fileName() const { return fileName_; }
    QString read(int index) const;
    void write(int index, const QString& text) const;

    // Line breaks of a box (LF or CR LF) as the file keeps them, and back as CR LF.
    static QString stored(const QString& text);
    static QString restored(const QString& value);

private:
    QString fileName_;
};
