#include "LocationTable.h"

#include "platform/text/Delphi.h"
#include "platform/text/IntegerText.h"

namespace {

const QString backslash = QStringLiteral("\\");

LocationTable::Location created(const QString &folder, LocationTable::Creation creation)
{
    return {folder, creation, folder};
}

QString endingWith(const QString &path, const QString &separator)
{
    return path.endsWith(separator) ? path : path + separator;
}

// The extension as the platform extracts it: from the last ".", unless a "\" or ":" follows.
bool hasDatabaseExtension(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    const bool isExtension
            = dot >= 0 && path.indexOf(u'\\', dot) < 0 && path.indexOf(u':', dot) < 0;
    return isExtension && Delphi::UpperCase(Delphi::Trim(path.mid(dot))) == QLatin1String(".FDB");
}

// 2, 3 or 4 for the codes "B2A", "B3A" and "B4A" (and longer codes that start with them).
std::optional<int> yearsBackOfB2A(const QString &code)
{
    for (const int years : {2, 3, 4}) {
        if (code.startsWith(QStringLiteral("B%1A").arg(years)))
            return years;
    }
    return std::nullopt;
}

} // namespace

LocationTable::LocationTable(VeskaSettings settings)
    : m_settings(std::move(settings))
{ }

LocationTable::Location LocationTable::find(const QString &codigo) const
{
    const QString code = Delphi::UpperCase(codigo);
    if (!m_settings.serverMode()) {
        if (std::optional<Location> location = localByYear(code))
            return *location;
        return localByWholeCode(code);
    }
    if (std::optional<Location> location = serverByWholeCode(code))
        return *location;
    return serverByPrefix(code).value_or(Location());
}

std::optional<LocationTable::Location> LocationTable::serverByWholeCode(const QString &code) const
{
    const VeskaSettings &s = m_settings;
    const QString sep = s.sep();
    const QString clientYear = s.diretorioServidor + QStringLiteral("ARQ") + s.ano + backslash;
    const QString serverYear = s.caminhoBaseDados + QStringLiteral("ARQ") + s.ano;
    if (code == u"D")
        return Location {clientYear};
    if (code == u"DF")
        return Location {s.diretorioServidorFotos + QStringLiteral("FOTOS\\")};
    if (code == u"B")
        return Location {serverDatabaseFolder(s.ano)};
    if (code == u"BF")
        return Location {s.servidorFotos + u':' + photoDatabase()};
    if (code == u"TD")
        return created(endingWith(s.raizServidorQuimel(), backslash) + QStringLiteral("QUIMEL\\"),
                       Creation::AllLevels);
    if (code == u"TB")
        return Location {s.servidorQuimel + u':' + endingWith(s.caminhoBaseDadosQuimel, sep)
                         + QStringLiteral("QUIMEL") + sep};
    if (code == u"BK")
        return Location {serverYear + sep};
    if (code == u"BKF")
        return Location {photoDatabase()};
    if (code == u"BKA")
        return Location {s.caminhoBaseDados + QStringLiteral("ARQ") + s.year(-1) + sep};
    if (code == u"BKT")
        return Location {serverYear + sep + QStringLiteral("TEMP") + sep};
    if (code == u"BKAD")
        return created(clientYear + QStringLiteral("BCK\\"), Creation::AllLevels);
    if (code == u"BKAB")
        return Location {serverYear + QStringLiteral("\\BCK\\"), Creation::AllLevels,
                         clientYear + QStringLiteral("BCK\\")};
    if (code == u"AP")
        return Location {s.diretorioServidor};
    if (code == u"TPD")
        return created(clientYear + QStringLiteral("TEMP\\"), Creation::LastLevel);
    if (code == u"TPB")
        return Location {serverYear + QStringLiteral("\\TEMP\\"), Creation::LastLevel,
                         clientYear + QStringLiteral("TEMP\\")};
    if (code == u"DE")
        return created(clientYear + QStringLiteral("EXPORTA\\"), Creation::AllLevels);
    if (code == u"DI")
        return created(clientYear + QStringLiteral("IMPORTA\\"), Creation::AllLevels);
    if (code == u"RTM")
        return created(s.diretorioServidor + QStringLiteral("RTM\\"), Creation::LastLevel);
    if (code == u"EXE")
        return Location {endingWith(s.raizServidor(), backslash)};
    return std::nullopt;
}

std::optional<LocationTable::Location> LocationTable::serverByPrefix(const QString &code) const
{
    const QString prefix = code.left(2);
    if (prefix == u"DA" || prefix == u"DS")
        return Location {m_settings.diretorioServidor + QStringLiteral("ARQ") + prefixedYear(code)
                         + backslash};
    if (prefix == u"BA" || prefix == u"BS")
        return Location {serverDatabaseFolder(prefixedYear(code))};
    if (const std::optional<int> years = yearsBackOfB2A(code))
        return Location {serverDatabaseFolder(m_settings.year(-*years))};
    return std::nullopt;
}

std::optional<LocationTable::Location> LocationTable::localByYear(const QString &code) const
{
    const QString yearFolder = m_settings.caminhoBaseDados + QStringLiteral("ARQ");
    if (code == u"B" || code == u"D" || code == u"BK")
        return Location {yearFolder + m_settings.ano + backslash};
    if (code.startsWith(u"BA") || code.startsWith(u"DA"))
        return Location {yearFolder + numberedYear(code) + backslash};
    if (const std::optional<int> years = yearsBackOfB2A(code))
        return Location {yearFolder + m_settings.year(-*years) + backslash};
    return std::nullopt;
}

LocationTable::Location LocationTable::localByWholeCode(const QString &code) const
{
    const QString base = m_settings.caminhoBaseDados;
    const QString year = base + QStringLiteral("ARQ") + m_settings.ano + backslash;
    if (code == u"AP")
        return Location {base};
    if (code == u"BKAD" || code == u"BKAB")
        return created(year + QStringLiteral("BCK\\"), Creation::AllLevels);
    if (code == u"TPD" || code == u"TPB")
        return created(year + QStringLiteral("TEMP\\"), Creation::LastLevel);
    if (code == u"DE")
        return created(year + QStringLiteral("EXPORTA\\"), Creation::AllLevels);
    if (code == u"DI")
        return created(year + QStringLiteral("IMPORTA\\"), Creation::AllLevels);
    if (code == u"RTM")
        return created(base + QStringLiteral("RTM\\"), Creation::LastLevel);
    const QString root = endingWith(m_settings.raizDados(), backslash);
    return Location {code == u"EXE" ? root : root + QStringLiteral("QUIMEL\\")};
}

QString LocationTable::serverDatabaseFolder(const QString &year) const
{
    return m_settings.servidor + u':' + m_settings.caminhoBaseDados + QStringLiteral("ARQ") + year
           + m_settings.sep();
}

QString LocationTable::photoDatabase() const
{
    const QString &folder = m_settings.caminhoBaseFotos;
    if (hasDatabaseExtension(folder))
        return folder;
    const QString sep = m_settings.sep();
    return folder + QStringLiteral("FOTOS") + sep + QStringLiteral("VESKAFOTOS.FDB");
}

QString LocationTable::prefixedYear(const QString &code) const
{
    const bool following = code == u"DS" || code == u"BS";
    return following ? m_settings.year(1) : numberedYear(code);
}

QString LocationTable::numberedYear(const QString &code) const
{
    const QString number = code.mid(2);
    return m_settings.year(number.isEmpty() ? -1 : -qint64(IntegerText::toInt(number)));
}
