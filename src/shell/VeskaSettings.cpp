#include "VeskaSettings.h"

#include "platform/ini/IniFile.h"
#include "platform/text/Delphi.h"
#include "platform/text/IntegerText.h"

namespace {

const QString marker = QStringLiteral("VESKA_8");

QString valueOr(const QString &value, const QString &fallback)
{
    return value.isEmpty() ? fallback : value;
}

} // namespace

VeskaSettings VeskaSettings::read(const IniFile &ini)
{
    const auto key = [&ini](const char *name, const QString &defaultValue = QString()) {
        return ini.ReadString(QStringLiteral("VESKA"), QString::fromLatin1(name), defaultValue);
    };
    VeskaSettings settings;
    settings.ano = key("Ano");
    settings.servidor = key("Servidor");
    settings.servidorFotos = key("ServidorFOTOS");
    settings.servidorQuimel = valueOr(key("ServidorQUIMEL"), settings.servidor);
    settings.soServidor = key("SO_Servidor", QStringLiteral("WINDOWS"));
    settings.caminhoBaseDados = key("Caminho_Base_Dados");
    settings.caminhoBaseFotos = key("Caminho_Base_Fotos");
    settings.diretorioServidor = key("Diretorio_Servidor");
    settings.caminhoBaseDadosQuimel
            = valueOr(key("Caminho_Base_Dados_QUIMEL"), settings.raizDados());
    settings.diretorioServidorQuimel
            = valueOr(Delphi::Trim(key("Diretorio_Servidor_QUIMEL")), settings.diretorioServidor);
    settings.diretorioServidorFotos
            = valueOr(Delphi::Trim(key("Diretorio_Servidor_FOTOS")), settings.diretorioServidor);
    return settings;
}

QString VeskaSettings::root(const QString &path)
{
    const qsizetype position = Delphi::Pos(marker, Delphi::UpperCase(path));
    return position == 0 ? path : path.left(position - 1) + marker;
}

QString VeskaSettings::sep() const
{
    return serverMode() && soServidor == QLatin1String("LINUX") ? QStringLiteral("/")
                                                                : QStringLiteral("\\");
}

QString VeskaSettings::year(qint64 delta) const
{
    return QString::number(IntegerText::toInt(ano) + delta);
}
