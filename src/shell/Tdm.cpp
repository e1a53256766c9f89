/*
 * Main data module and the globals that go with it. The constructor gives the three connections a
 * shared held-row wait and their connect handlers, and prepares four datasets on Conexao without
 * opening anything. Each before-connect handler reads VESKA.INI again, probes the database file
 * and sets the connection's parameters. A missing or unopenable current-year or PCASP database
 * ends the program, while the previous-year database only warns. After connecting, each year
 * database is checked against the year VESKA.INI names: a wrong current year ends the program, and
 * a wrong previous year throws to the caller.
 */
#include "Tdm.h"

#include "shell/AccountingDatabase.h"
#include "shell/AccountingYearCheck.h"
#include "shell/DatabaseErrorExplanation.h"
#include "shell/DatabaseFileProbe.h"
#include "shell/DatabaseOpenMessage.h"
#include "shell/DiretorioIni.h"
#include "shell/FirebirdClientLibrary.h"
#include "shell/ProgramFolder.h"
#include "shell/ProgramTermination.h"
#include "shell/RetornaCaminho.h"

#include "platform/db/DatabaseError.h"
#include "platform/fs/WindowsPath.h"
#include "platform/ini/IniFile.h"
#include "platform/text/IntegerText.h"
#include "platform/ui/Messages.h"

#include <QDir>
#include <QFileInfo>

Tdm *dm = nullptr;
TTransactionDesc TDTransacao;
std::optional<TransactionGuard> Transacao;
int ErroApply = 0;
QString NomeExecutavel;

namespace {

const QString databaseErrorCaption = QStringLiteral("Erro na Base de Dados");
// The INI section that every key here is read from.
const QString section = QStringLiteral("VESKA");

// Key ano of the VESKA.INI in the program's folder, read again at every connect.
QString programYear()
{
    const IniFile ini(ProgramFolder::path() + QStringLiteral("Veska.ini"));
    return ini.ReadString(section, QStringLiteral("ano"), QString());
}

// The year before key ano; empty without one.
QString previousProgramYear()
{
    // The year is trimmed before conversion: ano " 100 " gives "99". A blank key gives an empty
    // string.
    const QString ano = programYear().trimmed();
    return ano.isEmpty() ? ano : QString::number(IntegerText::toInt(ano) - 1);
}

QString yearSettingName()
{
    return QStringLiteral("chave Ano da seção [VESKA] de ")
           + QDir::toNativeSeparators(ProgramFolder::path() + QStringLiteral("VESKA.INI"));
}

const QString previousYearTextFiles = QStringLiteral(
        "Serão utilizadas informações dos arquivos texto de Dezembro do ano anterior caso "
        "existam!");

// The message box runs first, so the user sees the text before endProgramAfterFatalError stops the
// program.
[[noreturn]] void endWithDatabaseError(const QString &text)
{
    Messages::box(text, databaseErrorCaption, Message::Type::Error);
    endProgramAfterFatalError(text);
}

QString missingClientLibraryText()
{
    return QStringLiteral("Um arquivo DLL necessário para o correto funcionamento do sistema não "
                          "foi encontrado (dbxfb.dlll) !!! ")
           + QStringLiteral("\r\r") + QStringLiteral("SOLUÇÃO:") + u'\r'
           + QStringLiteral("Faça atualização do sistema utilizando o atualizador automático e "
                            "marque a opção ")
           + QStringLiteral("\"Biblioteca para Conexão Nova\"") + QStringLiteral(" .")
           + QStringLiteral("\r\r") + QStringLiteral("O Sistema será finalizado.");
}

// Ends the program unless the probed file opened: the missing-file message, or what kept an
// existing file from opening.
void endUnlessOpened(const DatabaseFileProbe &probe, const QString &setting)
{
    const QString what = QStringLiteral("Base de Dados do sistema");
    const QString end = QStringLiteral("O Sistema será finalizado.");
    // Any other outcome returns normally and the caller goes on to set the parameters.
    if (probe.outcome() == DatabaseFileProbe::Outcome::Missing)
        endWithDatabaseError(DatabaseOpenMessage::missing(what, probe.database(), setting) + end);
    if (probe.outcome() == DatabaseFileProbe::Outcome::NotOpened)
        endWithDatabaseError(DatabaseOpenMessage::notOpened(what, probe, setting) + end);
}

} // namespace

// qrAux and qrAtualiza are built on Conexao, and ppCliente and ppLogo on the datasets they print.
// Each is initialized after the member it refers to.
Tdm::Tdm(QObject *parent)
    : QObject(parent)
    , qrAux(Conexao)
    , qrAtualiza(Conexao)
    , qrCliente(QStringLiteral("qrCliente"))
    , cdsCliente(QStringLiteral("cdsCliente"))
    , cdsLogo(QStringLiteral("cdsLogo"))
    , ppCliente(cdsCliente)
    , ppLogo(cdsLogo)
    , CdsTravaEntidade(QStringLiteral("CdsTravaEntidade"))
{
    // The explanation of database errors is installed before any connection can fail.
    DatabaseErrorExplanation::install();
    // All three connections share one heldRowWait, so a write blocked by another user's record
    // waits the same way on each of them.
    for (Connection *connection : {&Conexao, &ConexaoAnt, &ConexaoPCASP})
        connection->setLockWait(&heldRowWait);
    Conexao.setBeforeConnect([this] { ConexaoBeforeConnect(); });
    Conexao.setAfterConnect([this] { ConexaoAfterConnect(); });
    ConexaoAnt.setBeforeConnect([this] { ConexaoAntBeforeConnect(); });
    ConexaoAnt.setAfterConnect([this] { ConexaoAntAfterConnect(); });
    // ConexaoPCASP has no after-connect handler because that database has no year to check.
    ConexaoPCASP.setBeforeConnect([this] { ConexaoPCASPBeforeConnect(); });
    setUpDataSets();
    // Neither call opens anything. Each connection attaches later, through its handlers.
    DataModuleCreate();
}

Tdm::~Tdm() = default;

std::vector<Connection *> Tdm::connections()
{
    return {&Conexao, &ConexaoAnt, &ConexaoPCASP};
}

AccountingYearCheck Tdm::currentYearCheck()
{
    return AccountingYearCheck(programYear(), yearSettingName());
}

AccountingYearCheck Tdm::previousYearCheck(const QString &previousYear)
{
    return AccountingYearCheck(previousYear, yearSettingName(),
                               AccountingYearCheck::Database::PreviousYear);
}

void Tdm::setUpDataSets()
{
    // The four datasets share Conexao and the key-fields-only update mode; only the command
    // differs.
    const auto onConexao = [this](ClientDataSet &dataSet, const QString &sql) {
        dataSet.SetConnection(&Conexao);
        dataSet.SetCommandText(sql);
        dataSet.SetUpdateMode(UpdateMode::KeyFieldsOnly);
    };
    onConexao(qrCliente, QStringLiteral("SELECT *  FROM CADCLI"));
    onConexao(cdsCliente, QStringLiteral("SELECT *  FROM CADCLI"));
    onConexao(cdsLogo, QStringLiteral("select * from LOGO"));
    onConexao(CdsTravaEntidade, QStringLiteral("select EMPRESA, NOME, TRAVA, TRAVADIARIO, TIPO, "
                                               "INCORPORADO from TABEMPRESA"));
    // CdsTravaEntidade is ordered by EMPRESA.
    CdsTravaEntidade.SetIndexFieldNames(QStringLiteral("EMPRESA"));
}

void Tdm::DataModuleCreate()
{
    ErroApply = 0;
    // The client record is still closed here, so the year starts empty.
    MEXER.clear();
}

void Tdm::ConexaoBeforeConnect()
{
    // ano "7" gives "VESKA7.FDB". The file is probed under location "D", and the path for the
    // connection is built from location "B".
    const QString ano = programYear();
    const QString arquivo = QStringLiteral("VESKA") + ano + QStringLiteral(".FDB");
    endUnlessOpened(DatabaseFileProbe::probe(arquivo, QStringLiteral("D")),
                    DatabaseOpenMessage::yearSetting());
    Conexao.setParameters(
            AccountingDatabase::parameters(RetornaCaminho(QStringLiteral("B")) + arquivo));
}

// Every use of the current year's database attaches through here, whoever replaced the path
// (the headless runs, a reconnection): a database of another year is refused before any
// statement of the program runs on it.
void Tdm::ConexaoAfterConnect()
{
    // An empty refusal means the database holds the expected year, and the connect completes.
    const QString refusal = currentYearCheck().refusal(Conexao);
    if (!refusal.isEmpty())
        endWithDatabaseError(refusal + QStringLiteral("O Sistema será finalizado."));
}

void Tdm::ConexaoAntBeforeConnect()
{
    const QString anterior = QString::number(IntegerText::toInt(programYear()) - 1);
    const QString arquivo = QStringLiteral("VESKA") + anterior + QStringLiteral(".FDB");
    const DatabaseFileProbe probe = DatabaseFileProbe::probe(arquivo, QStringLiteral("DA"));
    const QString &textFiles = previousYearTextFiles;
    // Both failures only warn. The parameters are still set below and the connect is attempted
    // anyway.
    if (probe.outcome() == DatabaseFileProbe::Outcome::Missing)
        Messages::box(QStringLiteral("Não foi encontrada a Base de Dados do ano Anterior ! ")
                              + textFiles + u'\r' + QStringLiteral("Arquivo procurado: ")
                              + AccountingDatabase::displayPath(probe.database()),
                      QStringLiteral("Atençao"), Message::Type::Warning);
    if (probe.outcome() == DatabaseFileProbe::Outcome::NotOpened)
        Messages::box(
                DatabaseOpenMessage::notOpened(QStringLiteral("Base de Dados do ano Anterior"),
                                               probe, DatabaseOpenMessage::yearSetting())
                        + textFiles,
                QStringLiteral("Atençao"), Message::Type::Warning);
    ConexaoAnt.setParameters(
            AccountingDatabase::parameters(RetornaCaminho(QStringLiteral("BA")) + arquivo));
}

// As ConexaoAfterConnect for the previous year's database, whoever replaced its path.
void Tdm::ConexaoAntAfterConnect()
{
    // Unlike the current year, a wrong previous year is not fatal. The warning is shown, then
    // DatabaseError makes the connect fail for whoever opened ConexaoAnt.
    const QString refusal = previousYearCheck(previousProgramYear()).refusal(ConexaoAnt);
    if (refusal.isEmpty())
        return;
    Messages::box(refusal + previousYearTextFiles, QStringLiteral("Atençao"),
                  Message::Type::Warning);
    throw DatabaseError(refusal);
}

void Tdm::ConexaoPCASPBeforeConnect()
{
    // This INI is located by DiretorioIni, not by the program's folder as programYear does.
    const IniFile ini(DiretorioIni(QStringLiteral("VESKA.INI"), false)
                      + QStringLiteral("Veska.ini"));
    const QString dll = ini.ReadString(section, QStringLiteral("DLL"), QString());
    // The client library named by key DLL is checked before the database file. Without a loadable
    // library the program ends.
    if (!FirebirdClientLibrary::isLoadable(FirebirdClientLibrary::choose(dll)))
        endWithDatabaseError(missingClientLibraryText());
    const QString arquivo = QStringLiteral("TCE_PCASP.FDB");
    endUnlessOpened(DatabaseFileProbe::probe(arquivo, QStringLiteral("TD")),
                    DatabaseOpenMessage::pcaspSetting());
    // Unlike the year databases, the PCASP database is given the WIN1252 character set.
    ConexaoPCASP.setParameters(AccountingDatabase::parameters(
            RetornaCaminho(QStringLiteral("TB")) + arquivo, QStringLiteral("WIN1252")));
}

bool Tdm::AbreConexaoAnoAnterior(const QString &AnoANT, const QString &PathAnoANT, bool MostraMSG)
{
    Q_UNUSED(MostraMSG)
    return probeAnoAnterior(AnoANT, PathAnoANT).outcome() == DatabaseFileProbe::Outcome::Opened;
}

DatabaseFileProbe Tdm::probeAnoAnterior(const QString &AnoANT, const QString &PathAnoANT)
{
    const QString arquivo = QStringLiteral("VESKA") + AnoANT + QStringLiteral(".FDB");
    const QString caminho = RetornaCaminho(QStringLiteral("DA"));
    // This keeps everything up to and including the last backslash: "a\b\c" gives "a\b\". With no
    // backslash, lastIndexOf gives -1 and the folder is empty.
    const QString pasta = caminho.left(caminho.lastIndexOf(u'\\') + 1);
    // The existence check comes first, so a missing file is reported without an attempt to open
    // it. The reported path is built from location "BA".
    if (!QFileInfo(WindowsPath::toLocal(pasta + arquivo)).isFile())
        return DatabaseFileProbe::missing(
                AccountingDatabase::localPath(RetornaCaminho(QStringLiteral("BA")) + arquivo));
    const AccountingYearCheck yearCheck = previousYearCheck(AnoANT);
    // Passing the year check lets the probe report a database that opens but holds a year other
    // than AnoANT.
    return DatabaseFileProbe::probe(arquivo, QStringLiteral("DA") + PathAnoANT, &yearCheck);
}
