/*
 * Drives the refusal tab of the SMS window: showing, searching, adding, deleting and importing
 * numbers. entries_ is the full list, and additions and deletions go through store, which replaces
 * it, writes the file and refreshes the display. load has to fill entries_ before such an edit,
 * because store rewrites the whole file from it. An import is collected in imported_ and reaches
 * the file only when btn_importAddClick merges it.
 */
#include "customers/sms_refusal_page.h"

#include "core/session/message_box.h"
#include "core/settings/ini_copies.h"
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "core/ui/dialog_seams.h"
#include "customers/sms_refusal_list.h"
#include "customers/tfrm_sms.h"

#include <QListWidget>
#include <algorithm>
#include <QMouseEvent>

namespace {

// Copies the texts rather than handing out items, because refilling the list destroys its items
// while the texts are still needed.
QStringList selectedTexts(const QListWidget* list) {
    QStringList texts;
    for (const QListWidgetItem* item : list->selectedItems())
        texts.append(item->text());
    return texts;
}

} // namespace

SmsRefusalPage::SmsRefusalPage(TfrmSMS& window) : QObject(&window), w_(window) {
    connect(w_.btn_refusalSearch, &QPushButton::clicked, this, &SmsRefusalPage::btn_refusalSearchClick);
    connect(w_.btn_refusalAdd, &QPushButton::clicked, this, &SmsRefusalPage::btn_refusalAddClick);
    connect(w_.btn_refusalDelete, &QPushButton::clicked, this, &SmsRefusalPage::btn_refusalDeleteClick);
    connect(w_.btn_refusalImport, &QPushButton::clicked, this, [this] {
        w_.pnl_import->show();
        w_.pnl_import->raise();
    });
    connect(w_.btn_importSearch, &QPushButton::clicked, this, &SmsRefusalPage::btn_importSearchClick);
    connect(w_.btn_importDelete, &QPushButton::clicked, this, &SmsRefusalPage::btn_importDeleteClick);
    connect(w_.btn_importAdd, &QPushButton::clicked, this, &SmsRefusalPage::btn_importAddClick);
    connect(w_.btn_importClose, &QPushButton::clicked, w_.pnl_import, &QWidget::hide);
    // The panel floats over the tab, where its title bar moves it.
    w_.layRefusalEdit->removeWidget(w_.pnl_import);
    w_.pnl_import->setParent(w_.tabRefusal);
    w_.pnl_import->resize(380, 320);
    // The explicit hide keeps the panel closed when the tab appears; a child that was not hidden
    // would be shown along with its parent.
    w_.pnl_import->hide();
    w_.lb_importTitle->installEventFilter(this);
    // Set before the handler is connected, so this start value does not overwrite the stored
    // setting.
    w_.chk_adRefusal->setChecked(false);
    connect(w_.chk_adRefusal, &QCheckBox::toggled, this, [](bool on) {
        // The flag in memory and the stored setting change together, so they agree while the
        // program runs.
        g_AdRefusalFlag = on ? 1 : 0;
        IniFile ini(g_IniPath);
        ini.WriteString(QStringLiteral("TRANS_SMS"), QStringLiteral("DIALBROOK"),
                        on ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

QString SmsRefusalPage::fileName() const {
    return g_DatabasePath + QLatin1String(sms::kRefusalFileName);
}

void SmsRefusalPage::load() {
    w_.setStatus(QStringLiteral("수신거부 리스트를 불러옵니다."));
    entries_ = sms::loadMainRefusalFile(fileName());
    showList(entries_);
    showEntryCount();
    w_.setStatus(QString());
}

// The list shown afterwards is the full one, so an edit made while a search is displayed also ends
// that search.
void SmsRefusalPage::store(const QStringList& entries) {
    entries_ = entries;
    sms::writeRefusalFile(fileName(), entries_);
    showList(entries_);
    showEntryCount();
}

void SmsRefusalPage::showList(const QStringList& lines) {
    w_.lst_refusal->clear();
    w_.lst_refusal->addItems(lines);
}

namespace {

// The headers stand among the entries as lines of their own; the count is of numbers.
QString numberCount(const QStringList& lines) {
    const auto numbers = std::count_if(lines.cbegin(), lines.cend(),
                                       [](const QString& line) { return !sms::isRefusalHeader(line); });
    return QStringLiteral("총  %1명").arg(numbers);
}

} // namespace

// Counts the full list, while a search sets the label from the lines it shows.
void SmsRefusalPage::showEntryCount() { w_.lbl_refusalCount->setText(numberCount(entries_)); }

void SmsRefusalPage::btn_refusalSearchClick() {
    const QString text = w_.ed_refusalSearch->text();
    // Matches the text anywhere in a line, so "1234" finds 01012345678. Only the display is
    // narrowed; entries_ stays complete for later edits.
    QStringList shown = text.isEmpty() ? entries_ : entries_.filter(text);
    // A search without a hit falls back to the full list instead of leaving it empty.
    if (shown.isEmpty())
        shown = entries_;
    showList(shown);
    w_.lbl_refusalCount->setText(numberCount(shown));
}

void SmsRefusalPage::btn_refusalAddClick() {
    // Each typed line is one entry: "010-1234-5678" becomes 01012345678, and blank lines disappear
    // in the sorting step.
    store(sms::withEntriesAdded(entries_, w_.mm_refusalAdd->toPlainText().split(QLatin1Char('\n'))));
    w_.mm_refusalAdd->clear();
}

void SmsRefusalPage::btn_refusalDeleteClick() {
    // The selection may come from a search result. It is removed by text from the full list, so
    // entries the search had hidden are kept.
    const QStringList chosen = selectedTexts(w_.lst_refusal);
    if (chosen.isEmpty())
        return;
    w_.setStatus(QStringLiteral("선택 리스트를 삭제합니다."));
    // Chosen headers stay: without them no number of their section would be found.
    store(sms::withEntriesRemoved(entries_, chosen));
    w_.setStatus(QString());
}

void SmsRefusalPage::btn_importSearchClick() {
    const QString path =
        ChooseOpenFile(QString(), g_DatabasePath, QStringLiteral("텍스트파일 (*.txt)"), &w_);
    // Without a path the previous import stays as it was.
    if (path.isEmpty())
        return;
    QStringList lines = sms::readRefusalFile(path);
    // Cleaning comes before the duplicate check, so that "010-1234-5678" and "01012345678" become
    // one entry.
    for (QString& line : lines)
        line = sms::refusalEntry(line);
    imported_ = sms::sortedUnique(lines);
    w_.ed_importFile->setText(path);
    w_.lst_import->clear();
    w_.lst_import->addItems(imported_);
    w_.lbl_importCount->setText(QStringLiteral("총 %1 명").arg(imported_.size()));
}

void SmsRefusalPage::btn_importDeleteClick() {
    // Changes only the collected import, neither the chosen file nor the stored refusal list.
    for (const QString& text : selectedTexts(w_.lst_import))
        imported_.removeAll(text);
    w_.lst_import->clear();
    w_.lst_import->addItems(imported_);
    w_.lbl_importCount->setText(QStringLiteral("총 %1 명").arg(imported_.size()));
}

void SmsRefusalPage::btn_importAddClick() {
    // The search button fills this box once it has read a file, so an empty box serves as the sign
    // that there is nothing to add.
    if (w_.ed_importFile->text().isEmpty()) {
        ShowMessageBox(QStringLiteral("파일을 먼저 선택해 주세요."), kBoxInfo);
        return;
    }
    store(sms::withEntriesAdded(entries_, imported_));
    // The panel is only hidden; imported_ and the file name remain for when it is opened again.
    w_.pnl_import->hide();
}

// The panel's title bar moves it inside the tab.
bool SmsRefusalPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != w_.lb_importTitle)
        return false;
    QWidget* panel = w_.pnl_import;
    if (event->type() == QEvent::MouseButtonPress) {
        // The offset holds as long as the tab itself stays put. Pressing at global x 500 with the
        // panel at x 40 stores 460; moving to 510 then places the panel at 50.
        dragOffset_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - panel->pos();
        return true;
    }
    // The move event reports the held button itself, so no drag flag is kept and the release needs
    // no handling.
    if (event->type() == QEvent::MouseMove && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)) {
        panel->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - dragOffset_);
        return true;
    }
    return false;
}
