#pragma once

#include "export/ExportFinding.h"

#include "platform/fs/FolderNames.h"
#include "platform/text/DeferredSyncFolder.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The digital documents saved beside the LicitaCon files (commission acts, tender and contract
// event documents). A name keeps only letters, digits, "_", "-" and ".", so that a document can
// only land in the output folder; the line names the document as saved. A run saves thousands of
// them: each is put in place without waiting for the disk, and makeDurable() waits once for all.
class LicitaconDocuments
{
public:
    // The longest name a document gets.
    static constexpr int NameLength = 200;

    // saved: told after each document put in place.
    LicitaconDocuments(const QString &outputFolder, const ExportFindingSink &findings,
                       std::function<void()> saved = {});

    // Whether a stored document has something to save: its content read as text and trimmed
    // is not empty.
    static bool hasContent(const QByteArray &content);
    // The name a document is saved under: the characters allowed, at most 200 of them; empty
    // when none is left or only points are.
    static QString cleanName(const QString &name);
    // Saves the content byte for byte under the cleaned name, over a file of that name, and
    // returns that name. An empty name saves nothing, logs finding DOC01 for the file (TIPO)
    // and key, and gives the empty text. Raises InOutError when the document cannot be written.
    // The document is not durable before makeDurable().
    QString save(const QString &tipo, const QString &key, const QString &name,
                 const QByteArray &content);

    // As save() when the document has content (hasContent); otherwise saves nothing and gives
    // the cleaned name, which the line still carries.
    QString saveWhenFilled(const QString &tipo, const QString &key, const QString &name,
                           const QByteArray &content);

    // Waits until the documents saved so far are on the disk. Raises InOutError naming the
    // output folder and the reason when they cannot be made durable.
    void makeDurable();

private:
    QString m_outputFolder;
    // The output folder's names, read once: a run may save tens of thousands of documents.
    FolderNames m_folderNames;
    DeferredSyncFolder m_files;
    const ExportFindingSink &m_findings;
    std::function<void()> m_saved;
};
