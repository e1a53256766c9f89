#pragma once

#include "platform/dataset/ClientDataSet.h"

#include <QString>

#include <optional>
#include <stdexcept>

class Connection;

// A report file that could not be stored, read or marked as imported; the message says which
// and why, in Portuguese.
class ReportFileError final : public std::runtime_error
{
public:
    explicit ReportFileError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The small settings files of the fiscal statements kept in table XMLFORFILES (file name in
// upper case, contents as a client-dataset data packet): the account lists
// "DESPSA_PESSOAL_PI.XML" and "DESPSA_PESSOAL_RO.XML". A disk file of such a name (any letter
// case) in the disk folder is imported into a database (the current year's, or for RO's list
// before a calculation the previous year's, where that list is read) and then renamed
// "_IMPORTADO_" + its name, once its row is committed.
class ReportFileStore
{
public:
    ReportFileStore(Connection &Conexao, Connection &ConexaoAnt, const QString &diskFolder);

    // Loads the stored file of that name into Destino, from the previous year's database when
    // AnoAnterior; Destino is left as it is when the name is not stored. Imports nothing: the
    // calculations only read. Throws ReportFileError when the stored packet cannot be read.
    void CarregaArquivoXML(ClientDataSet &Destino, const QString &Nome, bool AnoAnterior);
    // Imports a disk file of that name into the current year, then tells whether the name is
    // stored. Throws ReportFileError when the file is refused or cannot be renamed.
    bool ImportaArquivoXML(const QString &Nome);
    // Stores Origem's contents under that name in the current year (one row per name).
    void GravaArquivoXML(ClientDataSet &Origem, const QString &Nome);
    // Imports the account list that the state's layout reads, when the disk folder holds it:
    // PI's list into the current year, RO's into the previous year (read from there; only when
    // that database can be reached). Committed in its own transaction, then the disk file is
    // renamed. Run before a calculation reads anything.
    void importaListaDaPasta(const QString &uf, bool temAnoAnterior);
    // Makes sure "DESPSA_PESSOAL_PI.XML" is stored: imported from disk, or created with one row
    // "Receitas PSF e PACS" and an empty account list (left open in cdsArquivo).
    void CRIA_XML_PI();

    static const QString ArquivoPI;
    static const QString ArquivoRO;

    ClientDataSet cdsArquivo;

private:
    QString diskFile(const QString &Nome) const;
    QString keyOf(const QString &Nome) const;
    static void storeDiskFile(Connection &connection, const QString &path, const QString &key);
    static void storeBytes(Connection &connection, const QString &key, const QByteArray &bytes);
    static void markImported(const QString &path, const QString &key);
    static std::optional<QByteArray> storedBytes(Connection &connection, const QString &key);

    Connection &m_conexao;
    Connection &m_conexaoAnt;
    QString m_diskFolder;
};
