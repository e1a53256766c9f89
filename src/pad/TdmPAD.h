#pragma once

#include "pad/PadFileWriter.h"
#include "pad/PadRunSettings.h"
#include "pad/PadRunState.h"
#include "pad/SilentPadRunObserver.h"

#include "platform/dataset/ClientDataSet.h"

#include <QObject>
#include <QString>

#include <memory>

class PadFileFrame;
class PadRunController;

// The PAD data module: created at start after TdmLicitacon and living until the program ends;
// nothing opens when it is created. It holds the run state every writer shares (PadRunState),
// the datasets of the writers and the error log, and carries a run: the screen hands it the
// run's settings (RunSettings) and an observer, then calls ValidaGerarPADPor, TEM_ERRO and
// GERA_PAD. It never reads widgets.
class TdmPAD : public QObject, public PadRunState
{
    Q_OBJECT

public:
    explicit TdmPAD(QObject *parent = nullptr);
    ~TdmPAD() override;

    // The members of entity group GRUPO as "(" TABELA "EMPRESA=3 OR " TABELA "EMPRESA=7)";
    // empty when the group has none. TABELA is a qualifier such as "TABEMPRESA." or empty.
    QString ACHA_GRUPO(const QString &TABELA, const QString &GRUPO);

    // The screen's choices for the run; TEM_ERRO and GERA_PAD rewrite the folder texts.
    PadRunSettings RunSettings;
    // Where the run reports; not owned. nullptr shows nothing.
    void setObserver(PadRunObserver *observer);
    PadRunObserver &observer() const { return *m_observer; }

    bool ValidaGerarPADPor();
    // Fills CNPJ, NOMEENTIDADE and FILTRO_EMPRESA for the chosen entity or group.
    void CarregarCNPJ();
    bool TEM_ERRO();
    void GERA_PAD();

    // The file frame of the writers and its routines.
    PadFileFrame &frame() const { return *m_frame; }
    void AtualizaStatusArquivo(const QString &fileName, const QString &status);
    int ContaLinhasArquivo(const QString &path) const;
    QString CabecalhoPAD(PadHeader header = PadHeader::Plain) const;
    QString FinalizadorPAD() const;
    // Appends a finding to the error log unless one with the same TIPO and ID stands.
    void GravaErroXML(ClientDataSet &log, const QString &seq, const QString &tipo,
                      const QString &id, const QString &erro, const QString &solucao);
    // Closes the writers' work datasets after the last writer.
    void FechaDataSets();

    // The parameter row of KOVAL_PARAM.
    ClientDataSet cdsParam;
    // Scratch datasets on the current year; callers set their command text.
    ClientDataSet cdsAux;
    ClientDataSet cdsAux2;
    // The revenue code table; its command text is set by the screens that read it.
    ClientDataSet cdsRecTab;
    // The run's error log.
    ClientDataSet cdsXML_Erros;

    // True: the previous-year writers read the KOVAL_ work tables.
    bool ImpArqAntTabela = false;

private:
    void DataModuleCreate();
    void buildRun();
    void registerWriters();

    SilentPadRunObserver m_silentObserver;
    PadRunObserver *m_observer = &m_silentObserver;
    std::unique_ptr<PadFileFrame> m_frame;
    std::unique_ptr<PadRunController> m_controller;
};

extern TdmPAD *dmPAD;
