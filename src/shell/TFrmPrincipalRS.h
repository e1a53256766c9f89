#pragma once

#include "ModuleCatalog.h"

#include <QMainWindow>

#include <memory>

class MainWindowData;
class QAbstractButton;
class QLabel;
class TEvFocusColor;
class TEvXPStyle;
class QMdiSubWindow;

namespace Ui {
class TFrmPrincipalRS;
}

// The main window: a banner with "Sair", the side bar of six groups of module buttons, the MDI
// area where the export and report screens open one at a time, and the status bar with the
// accounting year, the client, the version and the maker. Every module is opened from the side
// bar, as an MDI child, as a dialog over the dimming background or as a plain dialog. While a
// RunLock is held the side bar, "Sair", Esc and closing the window say that the run must end or
// be cancelled first, and closing the running screen does nothing. The data
// source is not owned and must outlive the window.
class TFrmPrincipalRS : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int statusPanelCount = 5;

    explicit TFrmPrincipalRS(MainWindowData &data, QWidget *parent = nullptr);
    ~TFrmPrincipalRS() override;

    QString statusPanelText(int index) const;

    void spSairClick();
    void spArquivosSAGRES();
    void SmGeraTXTClick();
    void btn_unidmedClick();
    void BtnConfigEntClick();
    void BtnConfigRecClick();
    void btnOrgaoClick();
    void SpeedButton4Click();
    void SpeedButton2Click();
    void SpeedButton1Click();
    void btnRelLC101Click();
    void btnRelEnsinoClick();
    void btnRelSaudeClick();
    void btnRelOutrosClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpStatusBar();
    void setUpFocusColour();
    void setUpFlatLook();
    void setUpSideBar();
    void setUpKeyboardFocus();
    QList<QWidget *> tabChain() const;
    void holdFocus();
    QList<QAbstractButton *> groupTitles() const;
    void connectSignals();
    void FormCreate();
    void FormShow();
    void FormKeyPress(QKeyEvent *event);

    void openMdiChild(ModuleCatalog::Module module);
    void openOverBackground(ModuleCatalog::Module module);
    void openModal(ModuleCatalog::Module module);
    QMdiSubWindow *visibleActiveChild() const;
    // True while an export run holds its lock, having told the clerk why nothing happens.
    void fitMdiArea();
    bool refusedDuringRun();
    // Closes every MDI screen; false when one of them stays open.
    bool closeScreens();
    void setStatusPanelText(int index, const QString &text);

    std::unique_ptr<Ui::TFrmPrincipalRS> ui;
    MainWindowData &m_data;
    TEvFocusColor *EvFocusColor1 = nullptr;
    // The application's style, not owned.
    TEvXPStyle *EvXPStyle1 = nullptr;
    QLabel *m_statusPanels[statusPanelCount] = {};
    bool m_shown = false;
};

extern TFrmPrincipalRS *FrmPrincipalRS;
