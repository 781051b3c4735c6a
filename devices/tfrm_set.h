#pragma once
// The settings window: receipt printing, alarm sounds and popups, map areas, the manual order
// window's service kind, goods pictures, the goods-menu groups, two map-window sizes, the
// deliverable-dong search phrase and a store's caller-ID device. Each group's 저장 writes the
// settings file and the program-wide copy together.
#include "core/ui/feature_window.h"
#include "ui_tfrm_set.h"

#include <QPointer>
#include <QWidget>
#include <array>

class QCheckBox;
class QListWidget;
class QPushButton;

class Tfrm_SET : public QWidget, public Ui::Tfrm_SET, public FeatureWindow {
    Q_OBJECT
public:
    static constexpr int kAlarmRows = 8;
    static constexpr int kKindRows = 6; // rows with service-kind boxes
    enum AlarmMode { kSound = 1, kPopup = 2 };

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
    static void moveSelected(QListWidget* from, QListWidget* to);
    template <class Control> Control* named(const QString& name) const { return findChild<Control*>(name); }
};

extern QPointer<Tfrm_SET> frm_SET;
