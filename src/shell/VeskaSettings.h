#pragma once

#include <QString>

class IniFile;

// The location keys of section VESKA of VESKA.INI, with their defaults applied, and the values
// derived from them that RetornaCaminho builds its paths with.
class VeskaSettings
{
public:
    static VeskaSettings read(const IniFile &ini);

    // The path cut right after the first "VESKA_8" (any case, written as "VESKA_8"); a path
    // without it is its own root.
    static QString root(const QString &path);

    bool serverMode() const { return !servidor.isEmpty(); }
    // The server-side separator: "/" for a LINUX server, else the backslash.
    QString sep() const;
    // Ano plus delta, written in decimal; raises ConversionError when Ano is not an integer.
    QString year(qint64 delta) const;

    QString raizDados() const { return root(caminhoBaseDados); }
    QString raizServidor() const { return root(diretorioServidor); }
    QString raizServidorQuimel() const { return root(diretorioServidorQuimel); }

    QString ano;
    QString servidor;
    QString servidorFotos;
    QString servidorQuimel;
    QString soServidor;
    QString caminhoBaseDados;
    QString caminhoBaseFotos;
    QString diretorioServidor;
    QString caminhoBaseDadosQuimel;
    QString diretorioServidorQuimel;
    QString diretorioServidorFotos;
};
