#pragma once
// The settings window: receipt printing, alarm sounds and popups, map areas, the manual order
// window's service kind, goods pictures, the goods-menu groups, two map-window sizes, the
// deliverable-dong search phrase and a store's caller-ID device. Each group's 저장 writes the
// settings file and the program-wide copy together.
#include "core/ui/feature_window.h"
#include "devices/sms_templates.h"
#include "ui_tfrm_set.h"

#include <QPointer>
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QListWidget;
class QPushButton;

class Tfrm_SET : public QWidget, public Ui::Tfrm_SET, public FeatureWindow {
    Q_OBJECT
public:
    static constexpr int kAlarmRows = 8;
    static constexpr int kKindRows = 6; // rows with service-kind boxes
    enum AlarmMode { kSound = 1, kPopup = 2 };
    // The page a template load fills: 1 the customer page, 2 the store or branch page.
    static constexpr int kCustomerMode = 1;
    static constexpr int kSenderMode = 2;

    explicit Tfrm_SET(QWidget* owner = nullptr);

    void applyMenuRights() override;

    void proc_SetFormInit();
    void proc_SetGeneralLoad();
    void proc_SetAcceptLoad();
    // The menu commands 1201 and 1202: the general or the menu page, loaded again when the
    // window was on another page.
    void showGeneralPage();
    void showMenuPage();

    // The general page.
    void cxCheckBox1Click();
    void radCPortClick();
    void btnPrintClick();
    void btnAlarmClick();
    void btnFolderClick(int row);
    void btnSamplePlayClick(int row);
    void btnAreaClick();
    void btnMapDown01Click(QPushButton* button);
    void btnNoAutomationClick();
    void ButtonImageSaveClick();
    // The other pages.
    void btnMenuDelClick();
    void btnMenuAddClick();
    void btnMenuClick();
    void btnWor16SetClick();
    void btnJon31SetClick();
    void ButtonAutoDeliverySearchClick();
    void ButtonStCIDClick();

    // The server SMS template pages.
    void proc_SmsBranchPickersLoad();
    void proc_SmsStorePickersLoad();
    void proc_BrSmsCfgLoad(const QString& code, int mode);
    void proc_StSmsCfgLoad(const QString& code, int mode);
    // Every token button: its caption as a token at the end of its row's memo.
    void btnCusSms0101Click(int row, const QString& caption);
    void btnCusSMSSaveClick();
    void btnSenderSMSSaveClick();

    // The alarm rows' controls, found by name.
    std::array<QCheckBox*, 4> kindBoxes(int row, AlarmMode mode) const;
    QString func_KindFlagsText(int row, AlarmMode mode) const;
    void proc_KindFlagsShow(int row, AlarmMode mode, const QString& flags);
    static void proc_CheckFromFlag(QCheckBox* box, const QString& flag);
    void proc_AlarmRowEnable(int row, AlarmMode mode, bool state);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void connectControls();
    void connectGeneralPage();
    void applyStoreLayout();
    void loadAlarmRows();
    void loadAreas();
    void loadPrinter();
    void loadScreenPage();
    void loadCidPage();
    void printerGroupEnable(bool on);
    void connectSmsPages();
    QPlainTextEdit* smsMemo(int row) const;
    QCheckBox* smsSwitch(int row) const;
    void fillSmsPickers(const std::array<QComboBox*, 4>& lists, const QStringList& names, const QStringList& codes,
                        int selected);
    void showSmsPickers(bool store);
    void loadSmsPage(SmsOwner owner, const QString& code, int mode);
    void showCustomerPage(const CustomerSmsPage& page);
    void showSenderPage(const SenderSmsPage& page);
    static void moveSelected(QListWidget* from, QListWidget* to);
    template <class Control> Control* named(const QString& name) const { return findChild<Control*>(name); }
};

extern QPointer<Tfrm_SET> frm_SET;
