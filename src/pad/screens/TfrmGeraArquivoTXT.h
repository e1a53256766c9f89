#pragma once

#include "pad/PadRunObserver.h"
#include "pad/PadRunSettings.h"
#include "pad/previous_year/PreviousYearCounts.h"
#include "pad/previous_year/PreviousYearResult.h"

#include "export/RunStopAccount.h"

#include "platform/ui/Message.h"

#include <QWidget>

#include <memory>
#include <optional>

class ExportStatusView;
class FieldChecks;
class PadCodeListTabs;

namespace Ui {
class TfrmGeraArquivoTXT;
}

// The PAD screen: the user picks the month, the entity or entity group, the folders and the
// files, and "Gerar Arquivos" validates through TdmPAD, keeps the choices in KOVALPARAM.INI,
// runs the export and ends the program. The screen hands the data module its choices as run
// settings and follows the run as the data module's observer. Opened by the main window as an
// MDI child; it sets the global frmGeraArquivoTXT while it exists.
class TfrmGeraArquivoTXT : public QWidget, public PadRunObserver
{
    Q_OBJECT

public:
    explicit TfrmGeraArquivoTXT(QWidget *parent = nullptr);
    ~TfrmGeraArquivoTXT() override;

    void FormShow();
    void CboMesSIAPCChange();
    void edEmpresaExit();
    void edgrupoExit();
    void btnEntidadeClick();
    void spGrupoClick();
    void btnAbrirClick();
    void btnAbrirAntClick();
    void ckTodosClick();
    // Validates, saves the choices, runs the export and ends the program; a failed run leaves
    // the screen open and its error to the global handler.
    void btnGeraArqClick();
    void btnPararClick();
    void btnVisualizarClick();
    void lstStatusDblClick();
    void FormKeyDown(int key);
    // "Arquivo BVMOVANT.TXT": export of the year's movements or the previous year's builder.
    void btnCarregarArquivoBMOVANTClick();
    // Shows the previous-year record counts while the previous-year tools are shown.
    void MostrarQtdeRegistrosAnt();
    void btnCarregarArquivoClick();
    void btnCarregarArquivoANTClick();
    // The user's choices for a run as the controls hold them.
    PadRunSettings runSettings() const;
    // True while a court code list's edit panel is open.
    bool VerificaPanelEdicao() const;

    // PadRunObserver
    void clearStatusRows() override;
    int addStatusRow(const QString &fileName) override;
    void setStatusState(int row, PadFileState state) override;
    void setStatusDetails(int row, const PadFileStatus &status) override;
    void setFilesToWrite(const QStringList &fileNames) override;
    void setStatusTitle(const QString &title) override;
    void setPartProgress(int position, int maximum) override;
    void setLinesWritten(int lines) override;
    void setTotalProgress(int position, int maximum) override;
    void stepTotalProgress() override;
    void processEvents() override;
    bool stopRequested() const override;
    void clearStopRequest() override { m_stopRequested = false; }
    void clearErrors() override;
    void addError(const QString &line) override;
    void showGenerationTab() override;
    void focusField(PadInputField field) override;
    void setRunning(bool running) override;
    void setErrorViewVisible(bool visible) override;
    void showErrorLog(const ClientDataSet &log) override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpControls();
    void fillFileList();
    void setUpCodeLists();
    void connectSignals();
    void watchKeys();
    void controlLeft(QObject *control, Qt::FocusReason reason);
    bool keyPreviewed(QObject *control, int key);
    void FormClose();
    void readSettings();
    void writeSettings();
    void applyMode();
    void showAccountingYear();
    void showErrorTab();
    QWidget *inputOf(PadInputField field) const;
    // What the run into the folder had put on the disk, for a run that ended before its end.
    RunStopAccount::Progress runProgress(const QString &outputFolder) const;
    void setPreviousYearToolsVisible(bool visible);
    void edIniKeyDown(int key);
    void abreArquivosAuxiliares();
    PreviousYearCounts::Counts ownerCounts() const;
    // The caption that names the entity or group chosen.
    QString ownerCaption() const;
    // Shows the success text or the failure's message; true on success.
    bool showLoadResult(const PreviousYearResult &result, const QString &success);
    void showPreviousYearSources();
    bool isNavigationEdit(QObject *watched) const;
    static QString escolhePasta(QWidget *parent);
    Message::Button escolheOpcaoBVMOVANT();

    std::unique_ptr<Ui::TfrmGeraArquivoTXT> ui;
    std::unique_ptr<PadCodeListTabs> m_codeLists;
    std::unique_ptr<ExportStatusView> m_statusView;
    // Set by "Cancelar", cleared when a run starts.
    bool m_stopRequested = false;
    // Gives the keys to the field the first message of the data layer's checks named.
    FieldChecks *m_namedFields = nullptr;
    // F7 shows the previous-year tools, F8 hides them.
    bool m_previousYearFromWorkTables = false;
};

extern TfrmGeraArquivoTXT *frmGeraArquivoTXT;
