#pragma once

#include "licitacon/LicitaconParameters.h"
#include "licitacon/LicitaconRunObserver.h"
#include "licitacon/LicitaconRunSettings.h"

#include "export/RunStopAccount.h"

#include "platform/ui/Message.h"

#include <QWidget>

#include <memory>
#include <optional>

class DataSetTableModel;
class ExportStatusView;
class FieldChecks;
struct LicitaconRun;

namespace Ui {
class TfrmGeraArquivoTXTLicitaCon;
}

// The LicitaCon screen: the user picks the output folder, the end date and the entity or entity
// group, and "Gerar Arquivos" checks them through dmLicitacon and runs the export, while the
// screen follows the run as the data module's observer: one status row per file, the progress
// bars, the error grid and the "Erros" tab. While a run goes the screen holds the run lock and
// only "Cancelar" stays live. The main window creates it into frmGeraArquivoTXTLicitaCon, shows
// it maximised as an MDI child and expects no result; it frees itself when it is closed.
class TfrmGeraArquivoTXTLicitaCon : public QWidget, public LicitaconRunObserver
{
    Q_OBJECT

public:
    explicit TfrmGeraArquivoTXTLicitaCon(QWidget *parent = nullptr);
    ~TfrmGeraArquivoTXTLicitaCon() override;

    void FormShow();
    // Saves the folder, checks the choices and, when the check passed, runs the export; a
    // failed check shows the "Erros" tab.
    void btnGeraArqClick();
    void BitPararClick();
    void btnAbrirClick();
    void btnEntidadeClick();
    void spGrupoClick();
    void edEmpresaExit();
    void edgrupoExit();
    void cbGeraLicitaconPorChange();
    void lstStatusDblClick();
    void btnVisualizarClick();
    // Opens the list of the tenders and contracts sent for the entity or group typed; an
    // empty, unknown or memberless choice is reported and opens nothing.
    void btnLiberarClick();
    // The user's choices for a run as the controls hold them, with the parameters read when the
    // screen was shown.
    LicitaconRunSettings runSettings() const;
    // The position of the error grid's splitter in percent of its height.
    int splitterPercent() const;

    // LicitaconRunObserver
    void clearStatusRows() override;
    int addStatusRow(const QString &fileName) override;
    void setStatusState(int row, ExportFileState state) override;
    void setStatusDetails(int row, const ExportFileStatus &status) override;
    void setFilesToWrite(const QStringList &fileNames) override;
    void documentSaved() override;
    void setStatusTitle(const QString &title) override;
    void setPartProgress(int position, int maximum) override;
    void setTotalProgress(int position, int maximum) override;
    void stepTotalProgress() override;
    void processEvents() override;
    bool stopRequested() const override;
    void addError(const QString &line) override;
    void showGenerationTab() override;
    void setRunning(bool running) override;
    void setErrorViewVisible(bool visible) override;
    void errorLogged() override;
    void focusField(LicitaconInputField field) override;
    QString stopAccount() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpControls();
    void setUpErrorGrid();
    void connectSignals();
    void showAccountingYear();
    void readSettings();
    void readParameters();
    void showErrorTab();
    QWidget *inputOf(LicitaconInputField field) const;
    RunStopAccount::Progress runProgress(const QString &outputFolder) const;
    void setSplitterPercent(int percent);
    void setInputsEnabled(bool enabled);
    void setUpReleaseChecks();
    std::optional<Message> releaseRefusal(bool group) const;
    QList<int> releaseEntities(bool group) const;

    std::unique_ptr<Ui::TfrmGeraArquivoTXTLicitaCon> ui;
    std::unique_ptr<ExportStatusView> m_statusView;
    std::unique_ptr<DataSetTableModel> m_errorLogModel;
    // vLicAno and vCampoContratoLic, read when the screen is shown.
    std::optional<LicitaconParameters> m_parameters;
    bool m_running = false;
    // Set by "Cancelar", cleared when a run starts.
    bool m_stopRequested = false;
    // Gives the keys to the field the first message of the data layer's checks named.
    FieldChecks *m_namedFields = nullptr;
    FieldChecks *m_releaseChecks = nullptr;
    // The output folder of the run under way, for the account of a stop.
    QString m_runFolder;
    // Set by the first finding of a run.
    bool m_errorGridOpened = false;
};

extern TfrmGeraArquivoTXTLicitaCon *frmGeraArquivoTXTLicitaCon;
