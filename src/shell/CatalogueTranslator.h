#pragma once

#include <QHash>
#include <QTranslator>

// A translator that reads a translation catalogue in Qt's XML source form (.ts) from a file or
// resource: the program's own few texts for Qt's dialogs, with no compile step. Texts it does
// not hold are left to the translators installed before it.
class CatalogueTranslator : public QTranslator
{
public:
    explicit CatalogueTranslator(QObject *parent = nullptr);

    // False when the file cannot be read or is not a catalogue.
    bool loadCatalogue(const QString &path);

    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return m_texts.isEmpty(); }

private:
    static QString key(const QString &context, const QString &source);

    QHash<QString, QString> m_texts;
};
