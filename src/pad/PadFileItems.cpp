#include "PadFileItems.h"

namespace {

using Condition = PadItemCondition;

PadItemInfo item(PadItem id, const char *text, Condition condition, const char *fileName,
                 const QString &title)
{
    return {id,
            QString::fromLatin1(text),
            condition,
            {PadItemFile {QString::fromLatin1(fileName), title}}};
}

QList<PadItemInfo> buildItems()
{
    QList<PadItemInfo> items {
            item(PadItem::EMPENHO, "EMPENHO", Condition::Always, "EMPENHO.txt",
                 QStringLiteral("1.1. EMPENHO ")),
            item(PadItem::LIQUIDAC, "LIQUIDAC", Condition::Always, "LIQUIDAC.txt",
                 QStringLiteral("1.2. LIQUIDAÇÃO ")),
            item(PadItem::PAGAMENT, "PAGAMENT", Condition::Always, "PAGAMENT.txt",
                 QStringLiteral("1.3. PAGAMENTO ")),
            item(PadItem::BAL_REC, "BAL_REC", Condition::EntityTypeNot2, "BAL_REC.txt",
                 QStringLiteral("1.4. BALANCETE DA RECEITA ")),
            item(PadItem::RECEITA, "RECEITA", Condition::EntityTypeNot2, "RECEITA.txt",
                 QStringLiteral("1.5. RECEITA ")),
            item(PadItem::BAL_DESP, "BAL_DESP", Condition::Always, "BAL_DESP.txt",
                 QStringLiteral("1.6. BALANCETE DA DESPESA ")),
            item(PadItem::BAL_VER, "BAL_VER", Condition::Always, "BAL_VER.txt",
                 QStringLiteral(
                         "1.8. BALANCETE DE VERIFICAÇÃO SEM ENCERRAMENTO(CONTAS SINTÉTICAS) ")),
            item(PadItem::BVER_ENC, "BVER_ENC", Condition::December, "BVER_ENC.txt",
                 QStringLiteral(
                         "1.8. BALANCETE DE VERIFICAÇÃO COM ENCERRAMENTO - APLICÁVEL SOMENTE "
                         "NO 6º BIMESTRE(CONTAS SINTÉTICAS) ")),
            item(PadItem::RD_EXTRA, "RD_EXTRA", Condition::December, "RD_EXTRA.txt",
                 QStringLiteral(
                         "1.9. INGRESSOS E DISPÊNDIOS EXTRA-ORÇAMENTÁRIOS - APLICÁVEL SOMENTE "
                         "NO 6º BIMESTRE ")),
            item(PadItem::DECRETO, "DECRETO", Condition::Always, "DECRETO.txt",
                 QStringLiteral("1.7. DECRETO ")),
            item(PadItem::ORGAO, "ORGAO", Condition::Always, "ORGAO.TXT",
                 QStringLiteral("2.1. ORGÃO ")),
            item(PadItem::UNIORCAM, "UNIORCAM", Condition::Always, "UNIORCAM.TXT",
                 QStringLiteral("2.2. UNIDADE ORÇAMENTÁRIA")),
            item(PadItem::FUNCAO, "FUNCAO", Condition::Always, "FUNCAO.TXT",
                 QStringLiteral("2.3. FUNÇÃO")),
            item(PadItem::SUBFUNC, "SUBFUNC", Condition::Always, "SUBFUNC.TXT",
                 QStringLiteral("2.4. SUB FUNÇÃO")),
            item(PadItem::PROGRAMA, "PROGRAMA", Condition::Always, "PROGRAMA.TXT",
                 QStringLiteral("2.5. PROGRAMA")),
            item(PadItem::PROJATIV, "PROJATIV", Condition::Always, "PROJATIV.TXT",
                 QStringLiteral("2.7. PROJETO ATIVIDADE")),
            item(PadItem::RUBRICA, "RUBRICA", Condition::Always, "RUBRICA.txt",
                 QStringLiteral("2.8. RÚBRICA ")),
            item(PadItem::RECURSO, "RECURSO", Condition::Always, "RECURSO.txt",
                 QStringLiteral("2.9. RECURSO ")),
            item(PadItem::CREDOR, "CREDOR", Condition::Always, "CREDOR.TXT",
                 QStringLiteral("2.10. CREDOR ")),
            item(PadItem::CTA_DISP, "CTA_DISP", Condition::Always, "CTA_DISP.txt",
                 QStringLiteral("3.1. ELENCO DE DISPONIBILIDADES ")),
            item(PadItem::CTA_OPER, "CTA_OPER", Condition::EntityTypeNot2, "CTA_OPER.txt",
                 QStringLiteral("3.2. OPERAÇÕES ")),
            item(PadItem::BREC_ANT, "BREC_ANT", Condition::EntityTypeNot2, "BREC_ANT.TXT",
                 QStringLiteral("4.1. BALANCETE DA RECEITA - PERÍODO ANTERIOR ")),
            item(PadItem::REC_ANT, "REC_ANT", Condition::EntityTypeNot2, "REC_ANT.txt",
                 QStringLiteral("4.2. RECEITA - PERÍODO ANTERIOR ")),
            item(PadItem::BRUB_ANT, "BRUB_ANT", Condition::Always, "BRUB_ANT.txt",
                 QStringLiteral("4.3. BALANCETE POR RÚBRICA - PERÍODO ANTERIOR ")),
            item(PadItem::BVER_ANT, "BVER_ANT", Condition::Always, "BVER_ANT.txt",
                 QStringLiteral("4.4. BALANCETE DE VERIFICAÇÃO - PERÍODO ANTERIOR ")),
            // Its writer sets its own title.
            item(PadItem::BVMOVANT, "BVMOVANT", Condition::Always, "BVMOVANT.TXT", QString()),
    };
    items.append({PadItem::TCE_4111,
                  QStringLiteral("TCE_4111"),
                  Condition::Always,
                  {{QStringLiteral("TCE_4111.txt"),
                    QStringLiteral("3.1. LIVRO DIÁRIO GERAL(ARQUIVOS COMPLEMENTARES) ")},
                   {QStringLiteral("CADASTRO.txt"),
                    QStringLiteral("4.1. CADASTRO(ARQUIVOS SUPLEMENTARES) ")},
                   {QStringLiteral("LEIAME.txt"),
                    QStringLiteral("4.2. LEIAME(ARQUIVOS SUPLEMENTARES) ")}}});
    return items;
}

} // namespace

const QList<PadItemInfo> &PadFileItems::all()
{
    static const QList<PadItemInfo> items = buildItems();
    return items;
}

const PadItemInfo &PadFileItems::info(PadItem item)
{
    return all().at(int(item));
}

const PadItemFile &PadFileItems::file(PadItem item)
{
    return info(item).files.constFirst();
}

QStringList PadFileItems::fileNames()
{
    QStringList names;
    for (const PadItemInfo &info : all()) {
        for (const PadItemFile &file : info.files)
            names.append(file.fileName);
    }
    return names;
}

QStringList PadFileItems::texts()
{
    QStringList texts;
    for (const PadItemInfo &info : all())
        texts.append(info.text);
    return texts;
}
