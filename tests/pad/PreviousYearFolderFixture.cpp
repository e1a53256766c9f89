/*
 * Gives each test a fixture database built from three SQL scripts and a new folder, and a request
 * for entity 1 and accounting year 2019. The helpers then work on that shared state: file writes
 * into the folder, check marks items in the request, and the two load helpers queue the
 * confirmation answer before they run a PreviousYearFolderLoad on the connection. rows reads the
 * results back.
 */
#include "PreviousYearFolderFixture.h"

#include "TestEnvironment.h"

#include "platform/db/Query.h"

#include <QFile>

void PreviousYearFolderFixture::SetUp()
{
    database = std::make_unique<FixtureDatabase>(QStringList {QStringLiteral("basic.sql"),
                                                              QStringLiteral("codelists.sql"),
                                                              QStringLiteral("previous_year.sql")});
    folder = TestEnvironment::newFolder();
    request.folderText = folder;
    request.entity.code = 1;
    request.entity.cnpj = prefeitura;
    request.entity.filter = QStringLiteral(" AND (TABEMPRESA.EMPRESA=1)");
    request.ownerCaption = QStringLiteral("PREFEITURA MUNICIPAL");
    request.accountingYear = QStringLiteral("2019");
}

void PreviousYearFolderFixture::file(const QString &name, const QByteArray &bytes)
{
    QFile out(folder + u'/' + name);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

void PreviousYearFolderFixture::check(std::initializer_list<PadItem> items)
{
    // Items are only ever set, never cleared, so calls add up. Each item indexes ckItens by its
    // numeric value.
    for (const PadItem item : items)
        request.ckItens[static_cast<std::size_t>(item)] = true;
}

PreviousYearFolderLoad::Outcome PreviousYearFolderFixture::loadRegisters(Message::Button answer)
{
    // The answer has to be queued before the load runs, because the load asks its question during
    // the call.
    sink.prepareAnswer(answer);
    return PreviousYearFolderLoad(database->connection(), observer)
            .CarregaArquivosAuxiliares(request);
}

PreviousYearFolderLoad::Outcome PreviousYearFolderFixture::loadPreviousYear(Message::Button answer)
{
    sink.prepareAnswer(answer);
    return PreviousYearFolderLoad(database->connection(), observer).CarregaArquivosANT(request);
}

QStringList PreviousYearFolderFixture::rows(const QString &sql)
{
    Query query(database->connection(), sql);
    query.execute();
    QStringList found;
    while (query.next()) {
        QStringList values;
        for (int column = 0; column < query.columnCount(); ++column)
            values << query.value(column).toString();
        // A row of ORGCOD and ORGNOME comes back as, for example, "01|GABINETE DO PREFEITO".
        found << values.join(u'|');
    }
    return found;
}
