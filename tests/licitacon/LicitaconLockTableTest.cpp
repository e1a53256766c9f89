#include "FixtureDatabase.h"
#include "googletest.h"

#include "licitacon/LicitaconDatabaseLock.h"

#include "platform/text/InOutError.h"

#include <optional>

namespace {

// The message of the InOutError that taking the lock raised; empty when the lock was taken
// (and released at once).
QString refusalOf(Connection &connection)
{
    try {
        const LicitaconDatabaseLock lock(connection);
    } catch (const InOutError &error) {
        return error.message();
    }
    return {};
}

// An account that may not create tables (no owner of the database) finds no lock table: its run
// is refused with what to do. The owner's run makes the table; from
// then on the other account's runs take the lock, and are refused while the owner's holds it.
TEST(LicitaconLockTable, AnAccountThatMayNotCreateItWaitsForTheOwnersFirstRun)
{
    FixtureDatabase database {{QStringLiteral("basic.sql")}};
    ConnectionParameters clerkParameters = database.parameters();
    clerkParameters.user = QStringLiteral("ESCRITURARIO");
    Connection clerk(clerkParameters);

    const QString refused = refusalOf(clerk);
    EXPECT_TRUE(refused.startsWith(
            QStringLiteral("A geração dos arquivos do LicitaCon usa a tabela KOVAL_TRAVA_LICITACON "
                           "deste banco de dados para que duas gerações não corram ao mesmo "
                           "tempo. A tabela ainda não existe e a conta com que o programa entra "
                           "no banco de dados não pode criá-la: gere os arquivos uma vez com a "
                           "conta dona do banco de dados, ou peça ao administrador que crie a "
                           "tabela como diz o roteiro do servidor.\rMensagem do banco de dados: ")))
            << refused.toStdString();

    std::optional<LicitaconDatabaseLock> owners;
    ASSERT_NO_THROW(owners.emplace(database.connection()));
    EXPECT_EQ(refusalOf(clerk), LicitaconDatabaseLock::refusal());
    owners.reset();
    EXPECT_EQ(refusalOf(clerk), QString());
}

} // namespace
