/*
 * Builds once the list of the 22 files, each with its name on disk and status title, and serves
 * look-ups from it. info() indexes the list by the enum's value, so the rows must stay in the
 * order of LicitaconFile.
 */
#include "LicitaconFiles.h"

namespace {

QList<LicitaconFileInfo> buildFiles()
{
    struct Row
    {
        LicitaconFile file;
        const char *name;
        const char *section;
    };
    // Each row pairs the enum value with its name and with the section number shown in the status
    // title.
    static const Row rows[] = {
            {LicitaconFile::PESSOAS, "PESSOAS", "1.1"},
            {LicitaconFile::MEMBROCONS, "MEMBROCONS", "1.2"},
            {LicitaconFile::COMISSAO, "COMISSAO", "1.3"},
            {LicitaconFile::MEMCOMISSAO, "MEMCOMISSAO", "1.4"},
            {LicitaconFile::LICITACAO, "LICITACAO", "2.1"},
            {LicitaconFile::LICITANTE, "LICITANTE", "2.2"},
            {LicitaconFile::DOTACAO_LIC, "DOTACAO_LIC", "2.3"},
            {LicitaconFile::EVENTO_LIC, "EVENTO_LIC", "2.4"},
            {LicitaconFile::DOCUMENTO_LIC, "DOCUMENTO_LIC", "2.5"},
            {LicitaconFile::LOTE, "LOTE", "3.1"},
            {LicitaconFile::ITEM, "ITEM", "3.2"},
            {LicitaconFile::PROPOSTA, "PROPOSTA", "4.1"},
            {LicitaconFile::LOTE_PROP, "LOTE_PROP", "4.2"},
            {LicitaconFile::ITEM_PROP, "ITEM_PROP", "4.3"},
            {LicitaconFile::CONTRATO, "CONTRATO", "5.1"},
            {LicitaconFile::DOTACAO_CON, "DOTACAO_CON", "5.2"},
            {LicitaconFile::EVENTO_CON, "EVENTO_CON", "5.3"},
            {LicitaconFile::DOCUMENTO_CON, "DOCUMENTO_CON", "5.4"},
            {LicitaconFile::RESPONSAVEL_CON, "RESPONSAVEL_CON", "5.5"},
            {LicitaconFile::LOTE_CON, "LOTE_CON", "6.1"},
            {LicitaconFile::ITEM_CON, "ITEM_CON", "6.2"},
            {LicitaconFile::ALTERACAO, "ALTERACAO", "7.1"},
    };
    QList<LicitaconFileInfo> files;
    for (const Row &row : rows) {
        const QString name = QString::fromLatin1(row.name);
        // The status label shows the section, the name and a blank.
        files.append({row.file, name,
                      QString::fromLatin1(row.section) + QStringLiteral(". ") + name + u' '});
    }
    return files;
}

} // namespace

const QList<LicitaconFileInfo> &LicitaconFiles::all()
{
    // A function-local static: built on the first call and shared by every later one.
    static const QList<LicitaconFileInfo> files = buildFiles();
    return files;
}

const LicitaconFileInfo &LicitaconFiles::info(LicitaconFile file)
{
    // The enum value is the index, e.g. PESSOAS is 0 and ALTERACAO is 21.
    return all().at(int(file));
}

QStringList LicitaconFiles::fileNames()
{
    QStringList names;
    // fileName() adds ".txt", e.g. "LOTE.txt".
    for (const LicitaconFileInfo &info : all())
        names.append(info.fileName());
    return names;
}
