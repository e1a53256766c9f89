#pragma once

#include <QString>

class Report;
class ReportPipeline;
struct AnexoCabecalho;
struct DespesaEnsino;
struct TotaisAnexo1;
struct TotaisAnexo2;

// The layouts of the education annexes, with their totals as values.
class AnexoEnsinoLayout
{
public:
    AnexoEnsinoLayout() = delete;

    struct Base
    {
        ReportPipeline *fonte;
        ReportPipeline *despesa;
    };
    struct Fundeb
    {
        ReportPipeline *receita60;
        ReportPipeline *despesa60;
        ReportPipeline *superavit;
    };

    static inline const QString tituloAnexo1 = QStringLiteral(
            "Anexo I - ÍNDICES CONSTITUCIONAIS REFERENTES À EDUCAÇÃO (MDE+FUNDEB)");
    static inline const QString tituloAnexo2
            = QStringLiteral("Anexo II - ÍNDICES CONSTITUCIONAIS REFERENTES AO FUNDEB");

    static void anexo1(Report &report, const AnexoCabecalho &cabecalho, const TotaisAnexo1 &totais,
                       const Base &pipelines);
    static void anexo2(Report &report, const AnexoCabecalho &cabecalho, const TotaisAnexo2 &totais,
                       const Base &pipelines, const Fundeb &fundeb);
};
