#include "googletest.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

namespace {

// "form.ui: widget" for every widget that a form resource creates disabled.
QStringList widgetsCreatedDisabled()
{
    QStringList disabled;
    const QDir forms(QStringLiteral(ZOBRIA_FORMS_DIR));
    for (const QString &form : forms.entryList({QStringLiteral("*.ui")}, QDir::Files, QDir::Name)) {
        QFile file(forms.filePath(form));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << form.toStdString();
        QXmlStreamReader xml(&file);
        QStringList widgets;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("widget"))
                widgets.append(xml.attributes().value(QLatin1String("name")).toString());
            else if (xml.isEndElement() && xml.name() == QLatin1String("widget"))
                widgets.removeLast();
            else if (xml.isStartElement() && xml.name() == QLatin1String("property")
                     && xml.attributes().value(QLatin1String("name")) == QLatin1String("enabled")
                     && xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed()
                                == QLatin1String("false"))
                disabled.append(form + QStringLiteral(": ") + widgets.last());
        }
        EXPECT_FALSE(xml.hasError()) << form.toStdString();
    }
    return disabled;
}

} // namespace

// A widget a form creates disabled stays out of the user's reach unless the screen's code
// enables it; the only one is the builder's "Criar" button, which a successful check enables.
TEST(FormResourcesTest, OnlyButtonsThatTheirScreenEnablesStartDisabled)
{
    EXPECT_EQ(widgetsCreatedDisabled(), QStringList({QStringLiteral("TFrmBVMOVANT.ui: BtnCriar")}));
}
