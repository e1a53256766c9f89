#pragma once

#include <QDate>
#include <QString>

// The state of one PAD run that the run controller, the file frame and every writer share. The
// data module keeps one instance for the whole program, so fields keep the values of the
// previous run until something overwrites them; the run controller resets what a run relies on.
struct PadRunState
{
    // "000000", set at the start of every run; a six-zero filler for the writers.
    QString zeros;
    // First and last day of the period as dd.mm.yyyy; sDtFim also fills the headers.
    QString sDtIni;
    QString sDtFim;
    // " AND (...)": the entity filter built from integer codes only.
    QString FILTRO_EMPRESA;
    // The run's entity: CNPJ (digits only) and name.
    QString CNPJ;
    QString NOMEENTIDADE;
    // Remittance code of the three complementary headers; nothing assigns it.
    QString CODIGO_REMESSA;
    QString campo_RECURSO_VINCULADO_EXTRA;
    QString campo_RECURSO_VINCULADO;
    // Message of the validations and loaders of the previous-year tools.
    QString Mensagem;
    QDate DtIni;
    QDate DtFim;
    int Mes_Inicio = 0;
    int Mes_Fim = 0;
    // Detail lines written to the current file.
    int vCount = 0;
    // TABEMPRESA.TIPO of the run's entity; 0 for a group without a member of type 1.
    int TIPO_ENTIDADE = 0;
    // Set by every writer whose query returned records.
    bool ARQUIVOEXPORTAR = false;
    // Status row of the file being written; -1 when none.
    int ilst = -1;
    bool lResult = false;
    // Accounting year (CADCLI.MEXER), written into every header.
    QString ANO;
    // Prefix of every file name; nothing assigns it.
    QString PREFIXO;
    // Output folder ending in "\" after validation; the full path of the file while a writer runs.
    QString CaminhoTXT;
    // Folder of the previous year's files, ending in "\" once the run has started.
    QString CaminhoTXTAnt;
    // "E" for one entity, "G" for an entity group.
    QString TipoEntidade;
    QString PerIncorpBalVer;
    // Stop request: set by the screen's "Cancelar" while pending events are processed, tested
    // after every file.
    bool Parar = false;
    // The entity or group code of the run.
    int CodGrpEnt = 0;
    // True once the run's error log received a record.
    bool TemErroXML = false;
};
