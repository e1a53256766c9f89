#include "googletest.h"

#include "RecordingMessageSink.h"
#include "TestEnvironment.h"

#include "SampleMunicipality.h"

#include "reports/TDM_RREO_ANEXO3.h"
#include "shell/AccountingDatabase.h"
#include "shell/Tdm.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The sample municipality is in RS: the dialog's statement (the state layout) of March has an
// amount on every revenue line, the FUNDEB loss included, and no forecast.
TEST(SampleRreoRsTest, EveryLineOfTheRsStatementHasAnAmount)
{
    const QString folder = TestEnvironment::newFolder() + u"/sample/"_s;
    SampleMunicipality sample(folder, QStringLiteral(ZOBRIA_SCHEMA_SCRIPT),
                              QStringLiteral(ZOBRIA_DEMO_DIR));
    ASSERT_TRUE(sample.build({.months = 3, .entities = 5, .rowsPerMonth = 2}));
    RecordingMessageSink messages;
    Tdm dm;
    dm.Conexao.setBeforeConnect([&] {
        dm.Conexao.setParameters(AccountingDatabase::parameters(sample.databasePath(u"2019"_s)));
    });
    dm.ConexaoAnt.setBeforeConnect([&] {
        dm.ConexaoAnt.setParameters(AccountingDatabase::parameters(sample.databasePath(u"2018"_s)));
    });
    TDM_RREO_ANEXO3 anexo(dm.Conexao, dm.ConexaoAnt, u"03"_s, u"N"_s, false, 1, false, false);
    ASSERT_TRUE(anexo.CALCULA_ANEXO3(QString(), true));
    EXPECT_TRUE(messages.messages().isEmpty());
    ClientDataSet &lines = anexo.cdsGeral;
    EXPECT_EQ(lines.RecordCount(), 22);
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const int codigo = lines.FieldByName(u"CODIGO"_s).AsInteger();
        SCOPED_TRACE(codigo);
        if (codigo != 0) {
            EXPECT_NE(lines.FieldByName(u"TOTAL"_s).AsFloat(), 0.0);
        }
        EXPECT_EQ(lines.FieldByName(u"DOT_ATUAL"_s).AsFloat(), 0.0);
    }
}

} // namespace
