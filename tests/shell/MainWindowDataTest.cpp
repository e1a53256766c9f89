#include "googletest.h"

#include "FixtureDatabase.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"
#include "shell/ClientSummaryQuery.h"
#include "shell/ParameterRowDefaults.h"

#include <QDate>

namespace {

struct ParameterRow
{
    QString SIAPC, CTA_DISP, CAD_RELAC_FICHA, RUBZEROS, LICANO, MUNICIPIO, CONTRATO_PAD;
    bool operator==(const ParameterRow &) const = default;
};

void PrintTo(const ParameterRow &row, std::ostream *out)
{
    *out << QStringList {row.SIAPC,  row.CTA_DISP,  row.CAD_RELAC_FICHA, row.RUBZEROS,
                         row.LICANO, row.MUNICIPIO, row.CONTRATO_PAD}
                    .join(u'|')
                    .toStdString();
}

// Null columns read as "<null>".
QList<ParameterRow> storedRows(Connection &connection)
{
    Query query(connection,
                QStringLiteral("select SIAPC, CTA_DISP, CAD_RELAC_FICHA, RUBZEROS, LICANO, "
                               "MUNICIPIO, CONTRATO_PAD from KOVAL_PARAM"));
    query.execute();
    QList<ParameterRow> rows;
    while (query.next()) {
        QStringList texts;
        for (int column = 0; column < 7; ++column) {
            const Value value = query.value(column);
            texts.append(value.isNull() ? QStringLiteral("<null>") : value.toString());
        }
        rows.append({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6]});
    }
    return rows;
}

class MainWindowDataTest : public testing::Test
{
protected:
    explicit MainWindowDataTest(const QStringList &dataScripts = {QStringLiteral("basic.sql")})
        : m_database(dataScripts)
    {
        for (ClientDataSet *dataSet : {&m_cdsParam, &m_cdsAux})
            dataSet->SetConnection(&m_database.connection());
        m_cdsParam.SetCommandText(QStringLiteral("select * from KOVAL_PARAM"));
        m_cdsParam.SetUpdateMode(UpdateMode::AllFields);
    }

    void ensure() { ParameterRowDefaults::ensure(m_cdsParam, m_cdsAux, QDate(2026, 12, 12)); }

    FixtureDatabase m_database;
    ClientDataSet m_cdsParam {QStringLiteral("cdsParam")};
    ClientDataSet m_cdsAux {QStringLiteral("cdsAux")};
};

TEST_F(MainWindowDataTest, EmptyTableGetsTheDefaultRowWithTheCalendarYear)
{
    m_database.run(QStringLiteral("delete from KOVAL_PARAM"));
    ensure();
    const ParameterRow expected {"F", "C", "S", "000", "2026", "SAO JOAO DA ACAO", "C"};
    EXPECT_EQ(storedRows(m_database.connection()), QList<ParameterRow> {expected});
    EXPECT_FALSE(m_cdsParam.Active());
    EXPECT_FALSE(m_cdsAux.Active());
}

TEST_F(MainWindowDataTest, SiapcIsRepairedOnlyWhenNullOrBlank)
{
    struct SiapcCase
    {
        const char *stored;
        const char *expected;
    };
    const SiapcCase cases[] = {{"null", "F"}, {"' '", "F"}, {"'T'", "T"}, {"'V'", "V"}};
    for (const SiapcCase &siapc : cases) {
        m_database.run(QStringLiteral("delete from KOVAL_PARAM; insert into KOVAL_PARAM "
                                      "(SIAPC, CTA_DISP, RUBZEROS, LICANO) values (%1, 'D', '00', "
                                      "'2019')")
                               .arg(QLatin1String(siapc.stored)));
        ensure();
        const ParameterRow expected {
                QLatin1String(siapc.expected), "D", "<null>", "00", "2019", "<null>", "<null>"};
        EXPECT_EQ(storedRows(m_database.connection()), QList<ParameterRow> {expected})
                << siapc.stored;
    }
}

class MainWindowDataWithoutClientTest : public MainWindowDataTest
{
protected:
    MainWindowDataWithoutClientTest()
        : MainWindowDataTest({})
    { }
};

TEST_F(MainWindowDataWithoutClientTest, MissingClientLeavesTheMunicipalityUnset)
{
    ensure();
    const ParameterRow expected {"F", "C", "S", "000", "2026", "<null>", "C"};
    EXPECT_EQ(storedRows(m_database.connection()), QList<ParameterRow> {expected});
}

TEST_F(MainWindowDataTest, ClientSummaryHasTheYearAndTheClientName)
{
    Query qrAux(m_database.connection());
    const MainWindowData::ClientSummary client
            = ClientSummaryQuery::read(m_database.connection(), qrAux);
    EXPECT_EQ(client.MEXER, QStringLiteral("2019"));
    EXPECT_EQ(client.CLNT1, QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO DA AÇÃO"));
    EXPECT_FALSE(qrAux.isActive());
}

TEST_F(MainWindowDataTest, ClientOfNoEntityGivesEmptyTexts)
{
    m_database.run(QStringLiteral("update CADCLI set EMPRESA = 99"));
    Query qrAux(m_database.connection());
    const MainWindowData::ClientSummary client
            = ClientSummaryQuery::read(m_database.connection(), qrAux);
    EXPECT_EQ(client.MEXER, QString());
    EXPECT_EQ(client.CLNT1, QString());
}

} // namespace
