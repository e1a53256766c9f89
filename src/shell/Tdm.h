#pragma once

#include "shell/HeldRowWait.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/ClientDataSetPipeline.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class AccountingYearCheck;
class DatabaseFileProbe;

// The main data module: the three connections to the accounting databases, the scratch queries
// and the accounting year. Created first at start and owned by the start code; nothing opens
// when it is created. Each connection completes its parameters from VESKA.INI in its
// before-connect handler, which runs at every connect.
class Tdm : public QObject
{
    Q_OBJECT

public:
    explicit Tdm(QObject *parent = nullptr);
    ~Tdm() override;

    // How every write of the three connections waits for a record another user holds; declared
    // first, so that it outlives them.
    HeldRowWait heldRowWait;
    // Current year, previous year and the PCASP database "TCE_PCASP.FDB".
    Connection Conexao;
    Connection ConexaoAnt;
    Connection ConexaoPCASP;
    // Scratch queries on Conexao: short selects, and UPDATE and DELETE statements.
    Query qrAux;
    Query qrAtualiza;
    // The one row of CADCLI, and a second view of it for the report layouts.
    ClientDataSet qrCliente;
    ClientDataSet cdsCliente;
    // The municipality's logo: LOGO (blob) and MOSTRA ("S" when it is shown).
    ClientDataSet cdsLogo;
    // The report pipelines over the client record ("Cliente") and the logo ("Logotipo") that
    // the report layouts print.
    ClientDataSetPipeline ppCliente;
    ClientDataSetPipeline ppLogo;
    // The entities' lock dates, indexed on EMPRESA.
    ClientDataSet CdsTravaEntidade;
    // The accounting year of the open database; empty until the PAD or LicitaCon screen has
    // read it from CADCLI.
    QString MEXER;

    // The three connections, in the order above: every attach of each goes through its
    // handlers below.
    std::vector<Connection *> connections();

    // True when the database of year AnoANT exists in the previous-year data folder, opens and
    // holds that year. PathAnoANT is appended to the location code "DA"; MostraMSG has no
    // effect. ConexaoAnt is not touched.
    bool AbreConexaoAnoAnterior(const QString &AnoANT, const QString &PathAnoANT, bool MostraMSG);
    // What AbreConexaoAnoAnterior found: opened, missing, not opened (and why), or of another
    // year (and the refusal).
    DatabaseFileProbe probeAnoAnterior(const QString &AnoANT, const QString &PathAnoANT);

    void ConexaoBeforeConnect();
    // Refuses a current-year database that holds another accounting year than VESKA.INI names.
    void ConexaoAfterConnect();
    void ConexaoAntBeforeConnect();
    // Refuses a previous-year database that holds another year than the one before VESKA.INI's:
    // warns as for a missing one, and the refusal reaches the code that opened the connection.
    void ConexaoAntAfterConnect();
    // The PCASP database holds the chart of every year (TABCATEC.ANO on each row) and has no
    // year of its own to check; each of its reads names its year.
    void ConexaoPCASPBeforeConnect();

private:
    void setUpDataSets();
    void DataModuleCreate();
    // The year each year database must hold, key Ano of VESKA.INI read now; none without it.
    static AccountingYearCheck currentYearCheck();
    static AccountingYearCheck previousYearCheck(const QString &previousYear);
};

// The transaction settings the interactive saves pass around: transaction id 0, read committed.
// Nothing assigns them; Connection::startTransaction always begins such a transaction.
struct TTransactionDesc
{
    int TransactionID = 0;
    int GlobalID = 0;
    enum class Isolation { ReadCommitted, RepeatableRead, DirtyRead, Custom };
    Isolation IsolationLevel = Isolation::ReadCommitted;
    int CustomIsolation = 0;
};

extern Tdm *dm;
extern TTransactionDesc TDTransacao;
// The transaction of the saves that keep it across user actions (responsible persons, the
// release of sent tenders and contracts), on dm->Conexao: emplace to begin, commit(), reset to
// release (rolling back what was not committed).
extern std::optional<TransactionGuard> Transacao;
// The error count of the last apply-updates of those saves.
extern int ErroApply;
// The executable's file name in upper case without extension, set by the export screens.
extern QString NomeExecutavel;
