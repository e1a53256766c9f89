#include "CatalogueTranslator.h"

#include <QFile>
#include <QXmlStreamReader>

CatalogueTranslator::CatalogueTranslator(QObject *parent)
    : QTranslator(parent)
{ }

bool CatalogueTranslator::loadCatalogue(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation"))
            m_texts.insert(key(context, source), xml.readElementText());
    }
    return !xml.hasError() && !m_texts.isEmpty();
}

QString CatalogueTranslator::translate(const char *context, const char *sourceText,
                                       const char * /*disambiguation*/, int /*n*/) const
{
    return m_texts.value(key(QString::fromUtf8(context), QString::fromUtf8(sourceText)));
}

QString CatalogueTranslator::key(const QString &context, const QString &source)
{
    return context + u'\x1f' + source;
}
