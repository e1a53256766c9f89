#include "TestEnvironment.h"
#include "googletest.h"

#include "SampleDatabase.h"

#include "pad/expenditure/EmpenhoFile.h"
#include "pad/expenditure/LiquidacFile.h"
#include "pad/expenditure/PagamentFile.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"

#include <memory>

namespace {

// The three writers over the sample municipality of the demo: two months, three entities, ten
// commitments per entity and month, each settled and paid.
class ExpenditureSampleTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const QString path = TestEnvironment::newFolder() + QStringLiteral("/SAMPLE.FDB");
        SampleDatabase(QStringLiteral(ZOBRIA_SCHEMA_SCRIPT), QStringLiteral(ZOBRIA_DEMO_DIR))
                .create(path, {.months = 2, .entities = 3, .rowsPerMonth = 10});
        ConnectionParameters parameters;
        parameters.database = path;
        parameters.user = QStringLiteral("MXQVESKA8");
        connection = std::make_unique<Connection>(parameters);
    }
    static void TearDownTestSuite() { connection.reset(); }

    static ExpenditureSettings februaryOf(const QString &filter, int empresa, bool porGrupo)
    {
        ExpenditureSettings settings;
        settings.dtFim = QDate(2019, 2, 28);
        settings.FILTRO_EMPRESA = filter;
        settings.vSIAPC = QStringLiteral("F");
        settings.vCampoContrato = QStringLiteral("SUBSTRING(CTR.CODIGO FROM 1 FOR 4)");
        settings.empresa = empresa;
        settings.porGrupo = porGrupo;
        return settings;
    }

    // The number of lines the writer writes; every one must have the layout's width.
    template<typename Writer>
    static int lineCount(Writer &writer, ClientDataSet &dataSet, int width)
    {
        int count = 0;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next(), ++count)
            EXPECT_EQ(writer.line(dataSet).size(), width) << "line " << count + 1;
        return count;
    }

    struct Counts
    {
        int empenho;
        int liquidac;
        int pagament;
    };

    static Counts countsFor(const ExpenditureSettings &settings)
    {
        ClientDataSet dataSet;
        dataSet.SetConnection(connection.get());
        ClientDataSet lookUp;
        lookUp.SetConnection(connection.get());
        EmpenhoFile empenho(settings);
        empenho.query().openIn(dataSet);
        const int commitments = lineCount(empenho, dataSet, 725);
        LiquidacFile liquidac(settings);
        liquidac.query().openIn(dataSet);
        const int settlements = lineCount(liquidac, dataSet, 709);
        PagamentFile pagament(settings, lookUp);
        pagament.query(pagament.typeOneEntity()).openIn(dataSet);
        return {commitments, settlements, lineCount(pagament, dataSet, 673)};
    }

    static inline std::unique_ptr<Connection> connection;
};

TEST_F(ExpenditureSampleTest, EveryCommitmentSettlementAndPaymentOfAnEntity)
{
    const Counts counts = countsFor(februaryOf(" AND (TABEMPRESA.EMPRESA = '1') ", 1, false));
    EXPECT_EQ(counts.empenho, 20);
    EXPECT_EQ(counts.liquidac, 20);
    EXPECT_EQ(counts.pagament, 20);
}

TEST_F(ExpenditureSampleTest, EveryEntityOfTheGroup)
{
    const Counts counts = countsFor(februaryOf(
            " AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2 OR TABEMPRESA.EMPRESA=3)", 0,
            true));
    EXPECT_EQ(counts.empenho, 60);
    EXPECT_EQ(counts.liquidac, 60);
    EXPECT_EQ(counts.pagament, 60);
}

} // namespace
