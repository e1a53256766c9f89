/*
 * Loads a previous year's PAD text file into its work table for one owner. CARGA_ARQUIVO picks the
 * layout from the file name and the prior year, finds the file in the source folder and calls
 * load. load opens the file and checks its header. Then, inside one transaction, TableLoad either
 * deletes the owner's rows or reads their keys, and adds each detail line. A LoadFailure or
 * DatabaseError skips the commit and becomes a failure that names the file read. fieldValue
 * converts each fixed-width field by its kind.
 */
#include "PadFileLoad.h"

#include "PadLineReader.h"
#include "PadLoadLayout.h"
#include "PreviousYearHeader.h"
#include "PreviousYearMessages.h"

#include "export/ExportRunObserver.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "platform/fs/WindowsPath.h"

#include <QSet>

namespace {

// Carries a message from fieldValue, TableLoad and readLines up to load's catch, which wraps it
// with the file's name.
class LoadFailure
{
public:
    explicit LoadFailure(QString reason)
        : m_reason(std::move(reason))
    { }
    const QString &reason() const { return m_reason; }

private:
    QString m_reason;
};

Value fieldValue(const PadLoadLayout::Field &field, QStringView line, int lineNumber)
{
    // The field is cut from the line by the layout's position and width.
    const QStringView text = PadLineReader::field(line, field.position, field.width);
    switch (field.kind) {
    case PadLoadLayout::Kind::Text:
        return Value(text.toString());
    case PadLoadLayout::Kind::Trimmed:
        return Value(text.trimmed().toString());
    case PadLoadLayout::Kind::Year: {
        bool ok = false;
        // The text is trimmed before conversion, so "2019 " passes; a blank field fails because ok
        // stays false.
        const int year = text.trimmed().toInt(&ok);
        if (!ok) {
            throw LoadFailure(QStringLiteral("Linha %1: ano inválido \"%2\".")
                                      .arg(lineNumber)
                                      .arg(text.toString()));
        }
        return Value(year);
    }
    case PadLoadLayout::Kind::Amount:
        // An empty optional from the amount parser means the text was refused. The message then
        // quotes the untrimmed field.
        if (const std::optional<Decimal> cents = PadLineReader::amount(text.trimmed()))
            return Value(*cents);
        throw LoadFailure(QStringLiteral("Linha %1: valor inválido \"%2\".")
                                  .arg(lineNumber)
                                  .arg(text.toString()));
    }
    // Reached only for a kind outside the four cases above; it gives an empty Value.
    return {};
}

QString joined(const QStringList &columns)
{
    return columns.join(QStringLiteral(", "));
}

QString ownerCondition(const PadLoadLayout &layout)
{
    // The type mark comes before the code mark, the same order ownerValues binds them in.
    return QStringLiteral(" where ") + layout.ownerTypeColumn + QStringLiteral(" = ? and ")
           + layout.ownerCodeColumn + QStringLiteral(" = ?");
}

std::vector<Value> ownerValues(const PadOwner &owner)
{
    return {Value(owner.TipoEntidade), Value(owner.CodGrpEnt)};
}

// The identifying values of a row as one text, fields apart by a character no file holds.
QString keyOf(const std::vector<Value> &values)
{
    QStringList texts;
    for (const Value &value : values)
        texts << value.toString();
    // The separator keeps different splits apart: "1","1A" gives "1\x1F1A", while "11","A" gives
    // "11\x1FA".
    return texts.join(QChar(0x1F));
}

class TableLoad
{
public:
    TableLoad(Connection &connection, const PadLoadLayout &layout, const PadOwner &owner)
        : m_connection(connection)
        , m_layout(layout)
        , m_owner(owner)
        , m_insert(connection, insertStatement())
    {
        // Each key column is resolved once to its position in the layout's fields, so add can pick
        // the key values from each line.
        for (const QString &column : layout.keyColumns)
            m_keyFields.push_back(fieldIndex(column));
    }

    void prepare()
    {
        // A replacing layout clears the owner's rows, so every line is inserted. Otherwise the
        // existing keys are kept, and lines whose keys are already there are skipped.
        if (m_layout.replacesOwnerRows)
            deleteOwnerRows();
        else
            readOwnerKeys();
    }

    // Inserts the line's row unless its identifying values are there already.
    void add(QStringView line, int lineNumber)
    {
        std::vector<Value> values;
        for (const PadLoadLayout::Field &field : m_layout.fields)
            values.push_back(fieldValue(field, line, lineNumber));
        // With no key columns, every line is inserted.
        if (!m_keyFields.empty()) {
            std::vector<Value> key;
            for (const std::size_t index : m_keyFields)
                key.push_back(values[index]);
            if (!insertKey(keyOf(key)))
                return;
        }
        // The owner's type and code are appended after the fields, matching the column order built
        // in insertStatement.
        for (Value &value : ownerValues(m_owner))
            values.push_back(std::move(value));
        try {
            m_insert.bindAll(values);
            m_insert.execute();
        } catch (const DatabaseError &error) {
            // One refused row ends the whole load; the message gives the line number, the table
            // and the engine's text.
            throw LoadFailure(QStringLiteral("Linha %1 recusada pela tabela %2: %3")
                                      .arg(lineNumber)
                                      .arg(m_layout.table, QString::fromUtf8(error.what())));
        }
    }

private:
    QString insertStatement() const
    {
        QStringList columns;
        for (const PadLoadLayout::Field &field : m_layout.fields)
            columns << QString::fromLatin1(field.column);
        columns << m_layout.ownerTypeColumn << m_layout.ownerCodeColumn;
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        return QStringLiteral("insert into ") + m_layout.table + QStringLiteral(" (")
               + joined(columns) + QStringLiteral(") values (") + joined(marks)
               + QStringLiteral(")");
    }

    std::size_t fieldIndex(const QString &column) const
    {
        for (std::size_t i = 0; i < m_layout.fields.size(); ++i) {
            if (column == QLatin1String(m_layout.fields[i].column))
                return i;
        }
        Q_ASSERT_X(false, "TableLoad", "key column without field");
        return 0;
    }

    void deleteOwnerRows()
    {
        Query remove(m_connection,
                     QStringLiteral("delete from ") + m_layout.table + ownerCondition(m_layout));
        remove.bindAll(ownerValues(m_owner));
        try {
            remove.execute();
        } catch (const DatabaseError &error) {
            throw LoadFailure(QStringLiteral("Ocorreu erro na exclusão dos registros da tabela ")
                              + m_layout.table + CR + QString::fromUtf8(error.what()));
        }
    }

    void readOwnerKeys()
    {
        // The selected columns follow keyColumns, the same order in which add collects key values
        // from a line.
        Query existing(m_connection, QStringLiteral("select ") + joined(m_layout.keyColumns)
                                             + QStringLiteral(" from ") + m_layout.table
                                             + ownerCondition(m_layout));
        existing.bindAll(ownerValues(m_owner));
        // A DatabaseError here is not wrapped; it reaches load's second catch.
        existing.execute();
        while (existing.next()) {
            std::vector<Value> key;
            for (int column = 0; column < existing.columnCount(); ++column)
                key.push_back(existing.value(column));
            m_keys.insert(keyOf(key));
        }
    }

    bool insertKey(const QString &key)
    {
        if (m_keys.contains(key))
            return false;
        // Keys from the file are added too, so a repeated key within the same file is inserted
        // only once.
        m_keys.insert(key);
        return true;
    }

    Connection &m_connection;
    const PadLoadLayout &m_layout;
    const PadOwner &m_owner;
    Query m_insert;
    std::vector<std::size_t> m_keyFields;
    QSet<QString> m_keys;
};

// Rows are counted as they are loaded; a message about a line names its number in the file.
void readLines(PadLineReader &reader, TableLoad &table, ExportRunObserver &observer)
{
    // loaded counts every detail line passed to add, including those skipped for a known key.
    int loaded = 0;
    // The loop ends when nextDetail gives no line; a read error is told apart from the file's end
    // only after the loop.
    while (const std::optional<QString> line = reader.nextDetail()) {
        table.add(*line, reader.lineNumber());
        observer.setLinesWritten(++loaded);
    }
    if (reader.hasError())
        throw LoadFailure(reader.errorString());
}

// Every message names the file read (BAL_REC.TXT for the load asked as BREC_ANT.TXT).
PreviousYearResult load(Connection &connection, const PadOwner &owner,
                        const PreviousYearSource &source, const PadLoadLayout &layout,
                        const QString &path, ExportRunObserver &observer)
{
    // named is the file name that every message shows.
    const QString named = PadLineReader::namedInFolder(source.folder, path);
    PadLineReader reader(path, {named, layout.lineWidth});
    if (!reader.open())
        return PreviousYearResult::failure(loadError(named, reader.errorString()));
    const std::optional<QString> header = reader.header();
    if (!header)
        return PreviousYearResult::failure(loadError(named, reader.errorString()));
    // The header is checked before anything touches the table, and its failure is returned
    // unchanged.
    const PreviousYearResult checked = PreviousYearHeader::ValidaArquivoAnt(
            *header, named, source.cnpj, source.accountingYear);
    if (!checked.ok)
        return checked;
    try {
        // The guard is created before TableLoad, so the delete or key read and every insert share
        // one transaction; commit runs only after all lines are read.
        TransactionGuard transaction(connection);
        TableLoad table(connection, layout, owner);
        table.prepare();
        readLines(reader, table, observer);
        transaction.commit();
    } catch (const LoadFailure &failure) {
        return PreviousYearResult::failure(loadError(named, failure.reason()));
    } catch (const DatabaseError &error) {
        return PreviousYearResult::failure(loadError(named, QString::fromUtf8(error.what())));
    }
    return PreviousYearResult::success();
}

} // namespace

PreviousYearResult PadFileLoad::CARGA_ARQUIVO(Connection &connection, const PadOwner &owner,
                                              const PreviousYearSource &source,
                                              const QString &Arquivo, ExportRunObserver &observer)
{
    const std::optional<PadLoadLayout> layout
            = PadLoadLayout::of(Arquivo, source.accountingYear.toInt() - 1);
    const QString path = layout ? PadLineReader::findInFolder(WindowsPath::toLocal(source.folder),
                                                              layout->fileRead)
                                : QString();
    if (path.isEmpty()) {
        // The folder is shown as given, not converted to a local path, and is joined directly to
        // the file name.
        return PreviousYearResult::failure(QStringLiteral("Arquivo ") + source.folder
                                           + (layout ? layout->fileRead : Arquivo)
                                           + QStringLiteral(" não encontrado no diretório "
                                                            "especificado"));
    }
    observer.setStatusTitle(QStringLiteral("Aguarde..importando arquivo ") + Arquivo);
    const PreviousYearResult result = load(connection, owner, source, *layout, path, observer);
    // The status title is cleared whatever the result of load was.
    observer.setStatusTitle(QString());
    return result;
}
