/*
 * Builds the sample database from scratch. create() makes the file, runs the schema script and
 * then the sample's scripts, and optionally moves the stored year back. It then calls the sample
 * builders in a fixed order, and later builders read rows that earlier ones left. The private
 * static helpers write the entities, their group memberships and the logo, and read or set the
 * year kept in CADCLI.MEXER. The year returned is the one read after any shift.
 */
#include "SampleDatabase.h"

#include "SampleBudget.h"
#include "SampleContractDetails.h"
#include "SampleExpenditure.h"
#include "SampleLogo.h"
#include "SampleProcurement.h"
#include "SampleRegisters.h"
#include "SampleRevenue.h"
#include "SampleStatements.h"
#include "SampleTenderDetails.h"
#include "SampleTenderItems.h"
#include "SampleTrialBalance.h"

#include "shell/AccountingDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"

#include <QDate>

#include <optional>

namespace {

// The municipality's court code.
const int codigoMunicipioTce = 88412;
// The accountant of every entity (creditor 25 of cadastro.sql).
const char *const contabilista = "LUCIANA BERTOLDI";
// Registration number paired with the accountant's name, written into every entity's row.
const char *const crcContabilista = "RS-061234/O";

// One row of the fixed entity table; its fields point to static literals.
struct SampleEntity
{
    const char *nome;
    const char *cgc;
    int tipo; // 1 executive, 2 legislative, 8 the servants' own pension scheme (RPPS)
};

// The town's usual entities; a larger scale adds further municipal funds.
const SampleEntity sampleEntities[] = {
        {"PREFEITURA MUNICIPAL DE SANTA CLARA DO VALE ALTO", "88.730.146/0001-33", 1},
        {"CÂMARA MUNICIPAL DE VEREADORES", "01.720.431/0001-95", 2},
        {"FUNDO MUNICIPAL DE SAÚDE", "14.762.538/0001-48", 1},
        {"FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL", "14.762.539/0001-92", 1},
        {"INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES MUNICIPAIS", "20.931.672/0001-28", 8},
        {"FUNDO MUNICIPAL DE EDUCAÇÃO", "14.762.540/0001-17", 1},
};
// Entity codes above this count get a generated name, no CGC and kind 1.
const int sampleEntityCount = int(std::size(sampleEntities));
// The council's EMPRESA code, the only entity left out of group 2.
const int camaraMunicipal = 2;

// Returns the last day of the last closed month, or no date when no month is closed. For example,
// months 4 gives 30 April of the year.
std::optional<QDate> lockDate(const QString &year, int months)
{
    if (months <= 0)
        return std::nullopt;
    const QDate firstOfMonth(year.toInt(), months, 1);
    // Adding daysInMonth() - 1 to the first of the month lands on its last day.
    return firstOfMonth.addDays(firstOfMonth.daysInMonth() - 1);
}

} // namespace

// The folder is stored with a trailing slash, so script names can be appended to it directly.
SampleDatabase::SampleDatabase(const QString &schemaScript, const QString &demoFolder)
    : m_schemaScript(schemaScript)
    , m_demoFolder(demoFolder.endsWith(u'/') ? demoFolder : demoFolder + u'/')
{ }

QStringList SampleDatabase::dataScripts()
{
    return {QStringLiteral("municipality.sql"), QStringLiteral("expenditure.sql"),
            QStringLiteral("revenue.sql"),      QStringLiteral("codelists.sql"),
            QStringLiteral("cadastro.sql"),     QStringLiteral("registers.sql"),
            QStringLiteral("mapping.sql"),      QStringLiteral("trialbalance.sql")};
}

QString SampleDatabase::create(const QString &path, const SampleScale &scale, int yearsBack) const
{
    // Created by the account the program attaches with, so that it owns what the program reads.
    Connection connection(AccountingDatabase::parameters(path));
    DatabaseCreateOptions options;
    options.forcedWrites = ForcedWrites::Off;
    connection.createDatabase(options);
    ScriptRunner runner(connection);
    // The schema runs before any data script, and the data scripts run in dataScripts() order.
    runner.runFile(m_schemaScript);
    for (const QString &script : dataScripts())
        runner.runFile(m_demoFolder + script);
    // The year can only be moved back after the scripts, because readYear() reads the year they
    // stored. yearsBack 2 turns a script year Y into Y - 2.
    if (yearsBack > 0)
        setYear(connection, readYear(connection).toInt() - yearsBack);
    const QString year = readYear(connection);
    // Entities and group members are written before the builders, which write rows per entity.
    insertEntities(connection, scale, year);
    insertGroupMembers(connection, scale.entities);
    insertLogo(connection);
    SampleExpenditure expenditure(connection, year.toInt());
    expenditure.insert(scale);
    // The closed year's files are read back next year: they show annulments and the
    // settlements of commitments carried over from the year before.
    if (yearsBack > 0)
        expenditure.insertAnnulmentsAndCarryOvers(scale);
    // SampleContractDetails runs last and reads the DESDIS rows that the expenditure step wrote.
    SampleBudget(connection, year.toInt()).insert(scale);
    SampleRevenue(connection, year.toInt()).insert(scale);
    SampleRegisters(connection).insert(scale);
    SampleProcurement(connection, year.toInt()).insert(scale);
    SampleTrialBalance(connection, year.toInt()).insert(scale);
    SampleTenderItems(connection).insert();
    SampleTenderDetails(connection).insert();
    SampleContractDetails(connection).insert();
    return year;
}

void SampleDatabase::insertEntities(Connection &connection, const SampleScale &scale,
                                    const QString &year)
{
    Query insert(connection,
                 QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, TRAVA, "
                                "TRAVADIARIO, INCORPORADO, CODMUNTCE, CRC_CONT, NOME_CONT) "
                                "VALUES (?, ?, ?, ?, ?, ?, 'N', ?, ?, ?)"));
    // The same lock date goes into both TRAVA and TRAVADIARIO of every entity.
    const std::optional<QDate> lock = lockDate(year, scale.months);
    for (int empresa = 1; empresa <= scale.entities; ++empresa) {
        const bool named = empresa <= sampleEntityCount;
        // Past the table, the reference falls back to the last row only so that it stays valid.
        // None of that row's fields are used for such entities.
        const SampleEntity &entity = sampleEntities[named ? empresa - 1 : sampleEntityCount - 1];
        const QString nome = named ? QString::fromUtf8(entity.nome)
                                   : QStringLiteral("FUNDO MUNICIPAL ESPECIAL %1").arg(empresa);
        const Value cgc = named ? Value(QString::fromLatin1(entity.cgc)) : Value();
        execute(insert, {empresa, nome, cgc, named ? entity.tipo : 1, Value(lock), Value(lock),
                         codigoMunicipioTce, QString::fromLatin1(crcContabilista),
                         QString::fromLatin1(contabilista)});
    }
}

// Every entity belongs to the consolidated group; all but the council to the executive's.
void SampleDatabase::insertGroupMembers(Connection &connection, int entities)
{
    Query insert(connection,
                 QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (?, ?)"));
    // With 4 entities, group 1 gets 1 to 4 and group 2 gets 1, 3 and 4.
    for (int empresa = 1; empresa <= entities; ++empresa) {
        execute(insert, {1, empresa});
        if (empresa != camaraMunicipal)
            execute(insert, {2, empresa});
    }
}

void SampleDatabase::insertLogo(Connection &connection)
{
    Query insert(connection,
                 QStringLiteral("INSERT INTO LOGO (CODIGO, LOGO, MOSTRA) VALUES (1, ?, 'S')"));
    // The logo is stored as row 1, marked to be shown.
    execute(insert, {SampleLogo::png()});
}

// Writes the year as text into every row of CADCLI.MEXER and KOVAL_PARAM.LICANO.
void SampleDatabase::setYear(Connection &connection, int year)
{
    Query update(connection, QStringLiteral("UPDATE CADCLI SET MEXER = ?"));
    execute(update, {QString::number(year)});
    Query parameters(connection, QStringLiteral("UPDATE KOVAL_PARAM SET LICANO = ?"));
    execute(parameters, {QString::number(year)});
}

// Reads only the first row CADCLI yields, trimmed before callers turn it into a number.
QString SampleDatabase::readYear(Connection &connection)
{
    Query query(connection, QStringLiteral("SELECT MEXER FROM CADCLI"));
    query.execute();
    query.next();
    return query.value(0).toString().trimmed();
}
