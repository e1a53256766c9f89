#pragma once

#include <QString>

class Band;
class Report;
class Tdm;

// The pieces the RGF annexes III to VII are laid out with: the page header (double line, logo,
// page number, bold title and bold entity name) and the plain and amount cells of their bands.
class RgfLayout
{
public:
    RgfLayout() = delete;

    static constexpr double larguraMm = 197;
    static constexpr double linhaMm = 4.5;
    // The height of the header; a report puts its column titles below it.
    static constexpr double cabecalhoMm = 31;

    // The header on every page; the logo comes from the logo record of dm when its MOSTRA is
    // "S". The client record and the logo are opened when closed.
    static void cabecalho(Report &report, Tdm &dm, const QString &titulo, const QString &entidade);

    // A text cell, and a number field of the band's pipeline (or of the named one) in the
    // format "#,0.00;-#,0.00", right-aligned.
    static void texto(Band &band, const QString &texto, double left, double top, double width,
                      bool bold = false);
    // A bold column title over amounts, right-aligned.
    static void tituloValor(Band &band, const QString &texto, double left, double top,
                            double width);
    static void valor(Band &band, const QString &campo, double left, double top, double width,
                      bool bold = false, const QString &pipeline = QString());
    // A data field of the band's pipeline.
    static void campo(Band &band, const QString &campo, double left, double top, double width,
                      bool bold = false);
};
