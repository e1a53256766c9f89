/*
 * Lists every LicitaCon file writer once, in eachWriter, and derives two things from that list:
 * the run controller's registration of each writer and a description of what each writer reads.
 * eachWriter hands a templated visitor the writer type and its LicitaconFile tag, so registerIn
 * and reads walk the files in the same order. reads builds each writer from a context and prepares
 * its statement on a cursor without running it, then collects the statement texts, the columns the
 * writer resolves as optional and its base-row statement.
 */
#include "LicitaconWriters.h"

#include "ComissaoFile.h"
#include "DocumentoLicFile.h"
#include "DotacaoLicFile.h"
#include "EventoLicFile.h"
#include "LicitacaoFile.h"
#include "LicitanteFile.h"
#include "MembroconsFile.h"
#include "MemcomissaoFile.h"
#include "PessoasFile.h"
#include "contracts/AlteracaoFile.h"
#include "contracts/ContratoFile.h"
#include "contracts/DocumentoConFile.h"
#include "contracts/DotacaoConFile.h"
#include "contracts/EventoConFile.h"
#include "contracts/ItemConFile.h"
#include "contracts/LoteConFile.h"
#include "contracts/ResponsavelConFile.h"
#include "items/ItemFile.h"
#include "items/ItemPropFile.h"
#include "items/LoteFile.h"
#include "items/LotePropFile.h"
#include "items/PropostaFile.h"

#include "platform/db/NullReads.h"
#include "platform/db/RowCursor.h"

namespace {

// Calls visit.template operator()<Writer>(file) for the writer of every file, in the order of
// LicitaconFiles: the one list of the writers.
template<typename Visit>
void eachWriter(Visit &&visit)
{
    // The visitor is a lambda with an explicit template parameter, so the writer type cannot be
    // deduced from an argument and has to be named through operator()<Writer>. The order of these
    // calls is the order in which both registerIn and reads see the files.
    visit.template operator()<PessoasFile>(LicitaconFile::PESSOAS);
    visit.template operator()<MembroconsFile>(LicitaconFile::MEMBROCONS);
    visit.template operator()<ComissaoFile>(LicitaconFile::COMISSAO);
    visit.template operator()<MemcomissaoFile>(LicitaconFile::MEMCOMISSAO);
    visit.template operator()<LicitacaoFile>(LicitaconFile::LICITACAO);
    visit.template operator()<LicitanteFile>(LicitaconFile::LICITANTE);
    visit.template operator()<DotacaoLicFile>(LicitaconFile::DOTACAO_LIC);
    visit.template operator()<EventoLicFile>(LicitaconFile::EVENTO_LIC);
    visit.template operator()<DocumentoLicFile>(LicitaconFile::DOCUMENTO_LIC);
    visit.template operator()<LoteFile>(LicitaconFile::LOTE);
    visit.template operator()<ItemFile>(LicitaconFile::ITEM);
    visit.template operator()<PropostaFile>(LicitaconFile::PROPOSTA);
    visit.template operator()<LotePropFile>(LicitaconFile::LOTE_PROP);
    visit.template operator()<ItemPropFile>(LicitaconFile::ITEM_PROP);
    visit.template operator()<ContratoFile>(LicitaconFile::CONTRATO);
    visit.template operator()<DotacaoConFile>(LicitaconFile::DOTACAO_CON);
    visit.template operator()<EventoConFile>(LicitaconFile::EVENTO_CON);
    visit.template operator()<DocumentoConFile>(LicitaconFile::DOCUMENTO_CON);
    visit.template operator()<ResponsavelConFile>(LicitaconFile::RESPONSAVEL_CON);
    visit.template operator()<LoteConFile>(LicitaconFile::LOTE_CON);
    visit.template operator()<ItemConFile>(LicitaconFile::ITEM_CON);
    visit.template operator()<AlteracaoFile>(LicitaconFile::ALTERACAO);
}

// The columns the writer resolves as optional on its prepared statement, into the reads.
void addOptionalColumns(const LicitaconFileContext &context, LicitaconFileWriter &writer,
                        LicitaconWriters::WriterReads &reads)
{
    // A writer with an empty statement, such as MembroconsFile, reads no columns, so nothing is
    // prepared and its reads keep empty optional lists.
    const NamedStatement statement = writer.statement();
    if (statement.sql.isEmpty())
        return;
    RowCursor cursor(context.connection, statement);
    cursor.prepare();
    NullReads nullReads;
    // The watcher is attached before writer.prepare so that it is in place while the writer
    // resolves its columns by name; the loop below then asks it which column indexes were taken as
    // optional.
    cursor.watchNullReads(&nullReads);
    writer.prepare(cursor);
    for (int column = 0; column < cursor.columnCount(); ++column) {
        if (!nullReads.isOptional(column))
            continue;
        const ColumnInfo &info = cursor.columnInfo(column);
        reads.optionalNames << info.name;
        // A column whose info has no relation is kept only by its result name, so optionalNames
        // can hold more entries than optionalColumns and the two lists need not line up by index.
        if (!info.relation.isEmpty())
            reads.optionalColumns << info.relation + u'.' + info.field;
    }
}

} // namespace

void LicitaconWriters::registerIn(LicitaconRunController &controller)
{
    eachWriter(
            [&controller]<typename Writer>(LicitaconFile file) { add<Writer>(controller, file); });
}

std::vector<LicitaconWriters::WriterReads>
LicitaconWriters::reads(const LicitaconFileContext &context)
{
    std::vector<WriterReads> reads;
    eachWriter([&context, &reads]<typename Writer>(LicitaconFile file) {
        Writer writer(context);
        // The statement list starts with the main statement's text, even when that text is empty;
        // the count statement, when the writer has one, is appended after it.
        WriterReads read {file, {writer.statement().sql}, {}, {}, {}};
        addOptionalColumns(context, writer, read);
        if (const std::optional<NamedStatement> count = writer.countStatement())
            read.statements << count->sql;
        read.baseRows = writer.baseRows();
        reads.push_back(read);
    });
    return reads;
}
