/*
 * Moves report settings files between a disk folder, the XMLFORFILES table of two databases and
 * client datasets, keyed by upper-case file name. An import finds the disk file whatever its
 * letter case and stores it through storeBytes in its own transaction. Only after that does it
 * rename the file with the imported prefix, so a failed store leaves the disk file to be tried
 * again. Loading reads through storedBytes and never touches the disk.
 */
#include "ReportFileStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString ReportFileStore::ArquivoPI = QStringLiteral("DESPSA_PESSOAL_PI.XML");
const QString ReportFileStore::ArquivoRO = QStringLiteral("DESPSA_PESSOAL_RO.XML");

namespace {

const char *const selectFile = "select * from XMLFORFILES where NOMEARQUIVO =:NOME";
const QString importedPrefix = QStringLiteral("_IMPORTADO_");

} // namespace

ReportFileError::ReportFileError(const QString &message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{ }

ReportFileStore::ReportFileStore(Connection &Conexao, Connection &ConexaoAnt,
                                 const QString &diskFolder)
    : cdsArquivo(QStringLiteral("cdsArquivo"))
    , m_conexao(Conexao)
    , m_conexaoAnt(ConexaoAnt)
    , m_diskFolder(diskFolder)
{ }

void ReportFileStore::CarregaArquivoXML(ClientDataSet &Destino, const QString &Nome,
                                        bool AnoAnterior)
{
    // Only the file-name part counts, upper-cased, so "dir/despsa_pessoal_pi.xml" and
    // "DESPSA_PESSOAL_PI.XML" share one row.
    const QString key = keyOf(Nome);
    const std::optional<QByteArray> bytes
            = storedBytes(AnoAnterior ? m_conexaoAnt : m_conexao, key);
    if (!bytes)
        return;
    try {
        // A stored packet that cannot be parsed is reported with its key and the parser's message.
        Destino.LoadFromBytes(*bytes);
    } catch (const std::exception &error) {
        throw ReportFileError(QStringLiteral("O arquivo ") + key
                              + QStringLiteral(" gravado no banco de dados não pôde ser lido: ")
                              + QString::fromStdString(error.what()));
    }
}

bool ReportFileStore::ImportaArquivoXML(const QString &Nome)
{
    const QString key = keyOf(Nome);
    const QString path = diskFile(Nome);
    if (!path.isEmpty())
        storeDiskFile(m_conexao, path, key);
    // Even with no disk file, a row stored earlier makes this true.
    return storedBytes(m_conexao, key).has_value();
}

void ReportFileStore::GravaArquivoXML(ClientDataSet &Origem, const QString &Nome)
{
    const QString key = keyOf(Nome);
    // Merging first makes the stored packet carry the rows as they now are, with no pending
    // changes.
    Origem.MergeChangeLog();
    storeBytes(m_conexao, key, Origem.SaveToBytes());
    const QString path = diskFile(Nome);
    // A disk file of the same name is renamed after the save, so a later import cannot overwrite
    // these contents with the older disk copy.
    if (!path.isEmpty())
        markImported(path, key);
}

void ReportFileStore::importaListaDaPasta(const QString &uf, bool temAnoAnterior)
{
    // Any other state, or RO without a previous-year database, imports nothing.
    if (uf == u"PI") {
        if (const QString path = diskFile(ArquivoPI); !path.isEmpty())
            storeDiskFile(m_conexao, path, ArquivoPI);
    } else if (uf == u"RO" && temAnoAnterior) {
        if (const QString path = diskFile(ArquivoRO); !path.isEmpty())
            storeDiskFile(m_conexaoAnt, path, ArquivoRO);
    }
}

void ReportFileStore::CRIA_XML_PI()
{
    // A stored or importable file wins; the default list below is created only when neither
    // exists.
    if (ImportaArquivoXML(ArquivoPI))
        return;
    cdsArquivo.Close();
    cdsArquivo.ClearFieldDefs();
    cdsArquivo.AddFieldDef({.name = QStringLiteral("SEQ"), .type = FieldType::Integer});
    cdsArquivo.AddFieldDef({.name = QStringLiteral("DESCRICAO"), .size = 80});
    cdsArquivo.AddFieldDef({.name = QStringLiteral("CONTAS"), .size = 255});
    cdsArquivo.CreateDataSet();
    cdsArquivo.Append();
    cdsArquivo.FieldByName(u"SEQ").SetAsInteger(1);
    cdsArquivo.FieldByName(u"DESCRICAO").SetAsString(QStringLiteral("Receitas PSF e PACS"));
    cdsArquivo.Post();
    GravaArquivoXML(cdsArquivo, ArquivoPI);
}

// The disk file that Nome names, whatever the letter case of its name; empty when none.
QString ReportFileStore::diskFile(const QString &Nome) const
{
    // Nome is resolved against the disk folder, and names are compared upper-cased, so
    // "despsa_pessoal_ro.xml" on disk matches ArquivoRO.
    const QFileInfo named(QDir(m_diskFolder), Nome);
    const QDir folder = named.absoluteDir();
    const QString wanted = named.fileName().toUpper();
    if (wanted.isEmpty())
        return QString();
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (entry.fileName().toUpper() == wanted)
            return entry.absoluteFilePath();
    }
    return QString();
}

QString ReportFileStore::keyOf(const QString &Nome) const
{
    return QFileInfo(Nome).fileName().toUpper();
}

void ReportFileStore::storeDiskFile(Connection &connection, const QString &path, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportFileError(QStringLiteral("Não foi possível ler o arquivo ") + path
                              + QStringLiteral(": ") + file.errorString());
    storeBytes(connection, key, file.readAll());
    markImported(path, key);
}

// One row per name: the row of the key is replaced, or added. Committed only when the
// database took it.
void ReportFileStore::storeBytes(Connection &connection, const QString &key,
                                 const QByteArray &bytes)
{
    ClientDataSet cdsXML_DB(QStringLiteral("cdsXML_DB"));
    cdsXML_DB.SetConnection(&connection);
    cdsXML_DB.SetCommandText(QString::fromLatin1(selectFile));
    cdsXML_DB.SetParam(QStringLiteral("NOME"), key);
    // Key-fields-only updates on NOMEARQUIVO make the apply find the row by name alone.
    cdsXML_DB.SetKeyFields(QStringLiteral("NOMEARQUIVO"));
    cdsXML_DB.SetUpdateMode(UpdateMode::KeyFieldsOnly);
    QString refusal;
    // The handler keeps the database's message for the error below and skips the row, so
    // ApplyUpdates counts the refusal.
    cdsXML_DB.SetOnReconcileError([&refusal](FailedUpdate &update) {
        refusal = update.message;
        return ReconcileAction::Skip;
    });
    cdsXML_DB.Open();
    // An empty result means the key is new, so a row carrying the key is appended; otherwise the
    // existing row is edited.
    if (cdsXML_DB.IsEmpty()) {
        cdsXML_DB.Append();
        cdsXML_DB.FieldByName(u"NOMEARQUIVO").SetAsString(key);
    } else {
        cdsXML_DB.Edit();
    }
    cdsXML_DB.FieldByName(u"ARQUIVO").SetAsBytes(bytes);
    cdsXML_DB.Post();

    TransactionGuard transaction(connection);
    // -1 sets no error limit, so every change is tried, and any refusal rolls the whole store
    // back.
    if (cdsXML_DB.ApplyUpdates(-1) != 0) {
        transaction.rollback();
        throw ReportFileError(QStringLiteral("O arquivo ") + key
                              + QStringLiteral(" não foi gravado no banco de dados: ") + refusal);
    }
    transaction.commit();
}

void ReportFileStore::markImported(const QString &path, const QString &key)
{
    // With path "/d/despsa_pessoal_pi.xml" and key "DESPSA_PESSOAL_PI.XML", the target is
    // "/d/_IMPORTADO_DESPSA_PESSOAL_PI.XML".
    const QString target = QFileInfo(path).absolutePath() + u'/' + importedPrefix + key;
    // An earlier imported copy is removed first, because QFile::rename does not overwrite an
    // existing target.
    if (QFileInfo::exists(target) && !QFile::remove(target))
        throw ReportFileError(QStringLiteral("Não foi possível apagar o arquivo ") + target
                              + QStringLiteral("; o arquivo ") + path
                              + QStringLiteral(" foi gravado no banco de dados e mantém o nome."));
    QFile file(path);
    if (!file.rename(target))
        throw ReportFileError(QStringLiteral("Não foi possível renomear o arquivo ") + path
                              + QStringLiteral(" para ") + target + QStringLiteral(": ")
                              + file.errorString());
}

std::optional<QByteArray> ReportFileStore::storedBytes(Connection &connection, const QString &key)
{
    Query query(connection, QStringLiteral("select NOMEARQUIVO, ARQUIVO from XMLFORFILES where "
                                           "NOMEARQUIVO = ?"));
    query.bind(0, key);
    query.execute();
    // A row whose NOMEARQUIVO reads as empty counts as not stored.
    if (!query.next() || query.value(0).toString().isEmpty())
        return std::nullopt;
    const QByteArray bytes = query.value(1).toBytes();
    query.close();
    return bytes;
}
