/*
 * Writes the body of one previous-year PAD file for a run. The rows come from the owner's work
 * table through statement() when the run takes work tables and the owner has rows there. Otherwise
 * the detail lines of the matching file in the previous year's folder are copied, each one built
 * by formatSourceLine(). That copy first checks the file with a shaped PadLineReader and its
 * header against the entity's CNPJ and the run's year. Failures are reported through the findings
 * sink as ANT_01, ANT_02 or ANT_06, and each one marks the file as cut short.
 */
#include "PreviousYearFile.h"

#include "PadLineReader.h"
#include "PreviousYearHeader.h"
#include "PreviousYearMessages.h"

#include "pad/PadFileBody.h"
#include "pad/PadRow.h"
#include "pad/PadRun.h"
#include "pad/expenditure/LineFields.h"

#include "platform/db/DatabaseError.h"
#include "platform/fs/WindowsPath.h"
#include "platform/text/ConversionError.h"

namespace {

const QString importError = QStringLiteral("Erro ao importar arquivo.");

// A source line that cannot be used; caught where the source is read.
struct SourceLineError
{ };

} // namespace

PreviousYearFile::PreviousYearFile(const PadRun &run, Connection &connection,
                                   PadFindingSink findings, Source source)
    : m_run(run)
    , m_findings(std::move(findings))
    , m_connection(connection)
    , m_source(std::move(source))
{ }

bool PreviousYearFile::readsTable() const
{
    return PreviousYearCounts::readsWorkTable(m_connection, m_run, m_source.table);
}

void PreviousYearFile::writeBody(PadFileBody &body)
{
    // Decided anew on each call, since readsTable() counts the owner's rows in the database.
    if (readsTable())
        writeTable(body);
    else
        writeFile(body);
}

void PreviousYearFile::writeTable(PadFileBody &body)
{
    body.setHadRecords();
    // Database and conversion errors raised while rows are written become one ANT_02 finding
    // naming the table routine instead of escaping.
    try {
        body.writeRows(statement(), *this);
    } catch (const DatabaseError &error) {
        failTable(error);
    } catch (const ConversionError &error) {
        failTable(error);
    }
}

void PreviousYearFile::failTable(const std::exception &error)
{
    fail(QStringLiteral("Ocorreu um problema no procedimento PROCEDURE ") + m_source.tableRoutine
         + QStringLiteral(".") + CR + QString::fromUtf8(error.what()));
}

// Without its source the file is not written: a file of header and trailer would replace the
// older one as if the previous year had no data.
void PreviousYearFile::writeFile(PadFileBody &body)
{
    // The folder is trimmed once and then used twice: converted for the lookup on disk, and as
    // typed for the name in messages.
    const QString folder = m_run.previousYearFolder.trimmed();
    const QString path
            = PadLineReader::findInFolder(WindowsPath::toLocal(folder), m_source.fileName);
    if (path.isEmpty()) {
        // With no file found, the message names the folder and the expected name as given, not a
        // path on disk.
        const QString named = folder + m_source.fileName;
        refuseMissing(named, m_source.missingLabel + named
                                     + QStringLiteral(", não encontrado no diretório dos "
                                                      "Arquivos Auxiliares"));
        return;
    }
    // Kept in m_named so that later failures and line ids name the file actually found.
    m_named = PadLineReader::namedInFolder(folder, path);
    readFile(path, m_named, body);
}

// The source must be a whole PAD file of its layout in Windows-1252, as the reader's shape
// demands: any damage cuts the file short with the reason, naming the source; so does a source
// of another entity or year.
void PreviousYearFile::readFile(const QString &path, const QString &named, PadFileBody &body)
{
    PadLineReader reader(path, {named, m_source.lineWidth});
    // Open and header failures reuse the reader's own error text, which for a shaped reader
    // already names the file.
    if (!reader.open()) {
        fail(importError + CR + reader.errorString());
        return;
    }
    const std::optional<QString> header = reader.header();
    if (!header) {
        fail(importError + CR + reader.errorString());
        return;
    }
    // A header of another entity or year stops the copy before any line is written.
    if (!acceptsHeader(*header, named))
        return;
    // Never reached for a source refused above.
    body.setHadRecords();
    try {
        copyFile(reader, body);
    } catch (const SourceLineError &) {
        // The id uses the reader's line number with blank lines counted, so it points at the line
        // in the file, for example "C:\PAD\BAL_REC.TXT LINHA: 12".
        report(QStringLiteral("ANT_02"), lineId(reader.lineNumber()), importError);
        m_cutShort = true;
        return;
    }
    // A reader fault such as a cut trailer or a wrong width ends nextDetail() like a normal end,
    // so it is told apart only here, after the lines before it were written.
    if (reader.hasError())
        fail(importError + CR + reader.errorString());
}

void PreviousYearFile::copyFile(PadLineReader &reader, PadFileBody &body)
{
    QString line;
    while (const std::optional<QString> source = reader.nextDetail()) {
        // formatSourceLine() writes into the reused buffer, so the buffer is emptied before each
        // line.
        line.clear();
        formatSourceLine(*source, line);
        body.writeLine(line);
    }
}

PreviousYearResult PreviousYearFile::checkHeader(const QString &header, const QString &named) const
{
    return PreviousYearHeader::ValidaArquivoAnt(header, named, m_run.entity.cnpj, m_run.year);
}

bool PreviousYearFile::acceptsHeader(const QString &header, const QString &named)
{
    const PreviousYearResult checked = checkHeader(header, named);
    if (!checked.ok)
        refuseOtherOwner(named, checked.message);
    return checked.ok;
}

void PreviousYearFile::refuseOtherOwner(const QString &named, const QString &message)
{
    report(QStringLiteral("ANT_06"), named, message);
    m_cutShort = true;
}

void PreviousYearFile::refuseMissing(const QString &named, const QString &message)
{
    report(QStringLiteral("ANT_01"), named, message);
    m_cutShort = true;
}

QString PreviousYearFile::lineId(int lineNumber) const
{
    return m_named + QStringLiteral(" LINHA: %1").arg(lineNumber);
}

Decimal PreviousYearFile::requiredAmount(const PadRow &row, int column, QStringView name,
                                         const QString &code, const QString &unit)
{
    // A null column is an error rather than a zero amount, and the message names the field, the
    // code and the unit.
    if (row.isNull(column)) {
        throw ConversionError(QStringLiteral("O campo %1 está vazio no registro de código "
                                             "%2, unidade %3.")
                                      .arg(name.toString(), code, unit));
    }
    return row.decimal(column);
}

void PreviousYearFile::failLine()
{
    // Unwinds out of copyFile() to readFile(), which reports the reader's current line.
    throw SourceLineError();
}

void PreviousYearFile::fail(const QString &error)
{
    // Before any file has been found, as on the table path, the source's own file name serves as
    // the id.
    fail(m_named.isEmpty() ? m_source.fileName : m_named, error);
}

void PreviousYearFile::fail(const QString &id, const QString &error)
{
    report(QStringLiteral("ANT_02"), id, error);
    m_cutShort = true;
}

NamedStatement PreviousYearFile::ownerRows(const QString &select) const
{
    // The clause is appended to select, which must therefore carry no WHERE or ORDER BY of its
    // own; the owner's type and code are bound by name.
    return {select
                    + QStringLiteral(" WHERE TIPO = :TIPO AND CODENTGRP = :CODENTGRP "
                                     "ORDER BY CODRECEITA, CODORGAO"),
            {{QStringLiteral("TIPO"), Value(m_run.entity.tipoEntidade())},
             {QStringLiteral("CODENTGRP"), Value(m_run.entity.code)}}};
}

void PreviousYearFile::reportCuts(const LineFields &fields, const QString &code,
                                  const QString &unit) const
{
    // Only lines with cut fields give an ANT_05 finding, identified by code and unit.
    if (fields.hasCuts() && m_findings) {
        m_findings(fields.cutFinding(QStringLiteral("ANT_05"), m_source.findingType,
                                     QStringLiteral("CODIGO: %1 %2").arg(code, unit)));
    }
}

void PreviousYearFile::report(const QString &code, const QString &id, const QString &error) const
{
    // Without a sink the finding is dropped, but the callers still set m_cutShort.
    if (m_findings) {
        m_findings({code, m_source.findingType, id, error,
                    QStringLiteral("Verifique o arquivo do exercício anterior e gere novamente.")});
    }
}
