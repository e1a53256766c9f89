/*
 * Runs a fixed table of checks over one decree line and turns each failed check into a finding.
 * Each entry pairs a code with a predicate, an error text and a solution text. findingsOf walks
 * the table in order, so findings keep the table's code order. It builds the identifier from the
 * decree number and adds the allocation for the entries that flag it.
 */
#include "DecreeChecks.h"

#include "platform/text/Delphi.h"

namespace {

struct Check
{
    const char *code;
    // Returns true when the line fails the check.
    bool (*fails)(const DecreeLine &line);
    // The identifier names the allocation besides the decree.
    bool withFicha;
    // UTF-16 literals, so the accented texts pass through QString::fromUtf16 unchanged.
    const char16_t *error;
    const char16_t *solution;
};

// Text made only of spaces counts as blank, as well as empty text.
bool blank(const QString &text)
{
    return Delphi::Trim(text).isEmpty();
}

// Kinds 2 to 4 open additional credits, which cannot be negative.
bool negativeAdditionalCredit(const DecreeLine &line)
{
    // Trimmed, so a kind stored with padding, such as " 2", still counts.
    const QString ie = Delphi::Trim(line.ie);
    const bool additional = ie == u"2" || ie == u"3" || ie == u"4";
    // debito holds a negative alteration value made positive by the decree statement, so any
    // debito above Decimal() means a negative value; an alteration of -150 of kind 3 fails.
    return additional && line.debito > Decimal();
}

// Shared by the law date check and the decree date check.
const char16_t *const lawDateSolution
        = u"INFORME NO MODULO CONTAS MENU DESPESA > 06 - MANUTENÇÃO DE DOTAÇÃO > 01 - "
          u"SUPLEMENTAÇÃO, ALTERE O DECRETO E INFORME UMA DATA DE LEI VÁLIDA.";

// The dates fail only when null; a non-null date is never checked for range.
const Check checks[] = {
        {"DEC_04", [](const DecreeLine &line) { return blank(line.recurso); }, true,
         u"Campo Origem do Recurso não é válido [1, 2, 3, 4, 5 ou 6].",
         u"INFORME NO MODULO CONTAS MENU DESPESA > 06 - MANUTENÇÃO DE DOTAÇÃO > 01 - "
         u"SUPLEMENTAÇÃO, ALTERE O DECRETO E DEPOIS ALTERE A FICHA E INFORME UMA ORIGEM DE "
         u"RECURSO VÁLIDA."},
        {"DEC_05", [](const DecreeLine &line) { return blank(line.lei); }, false,
         u"Campo Número da Lei não pode estar em branco.",
         u"INFORME NO MODULO CONTAS MENU DESPESA > 06 - MANUTENÇÃO DE DOTAÇÃO > 01 - "
         u"SUPLEMENTAÇÃO, ALTERE O DECRETO E INFORME O NÚMERO DA LEI."},
        {"DEC_06", [](const DecreeLine &line) { return line.dtLei.isNull(); }, false,
         u"Campo Data da Lei não é válido.", lawDateSolution},
        {"DEC_07", [](const DecreeLine &line) { return blank(line.decreto); }, false,
         u"Campo Número do Decreto não pode estar em branco.",
         u"INFORME NO MODULO CONTAS MENU DESPESA > 06 - MANUTENÇÃO DE DOTAÇÃO > 01 - "
         u"SUPLEMENTAÇÃO, ALTERE O DECRETO E INFORME O NÚMERO DO DECRETO."},
        {"DEC_08", [](const DecreeLine &line) { return line.dtLan.isNull(); }, false,
         u"Campo Data do Decreto não é válido.", lawDateSolution},
        {"DEC_10", negativeAdditionalCredit, true,
         u"Campo Valor de Crédito Adicional: não pode ser negativo.",
         u"INFORME NO MODULO CONTAS MENU DESPESA > 06 - MANUTENÇÃO DE DOTAÇÃO > 01 - "
         u"SUPLEMENTAÇÃO, ALTERE O DECRETO E DEPOIS ALTERE A FICHA E INFORME O VALOR PARA "
         u"CRÉDITO ADICIONAL COM VALOR POSITIVO."},
};

} // namespace

std::vector<PadFinding> DecreeChecks::findingsOf(const DecreeLine &line)
{
    std::vector<PadFinding> findings;
    for (const Check &check : checks) {
        if (!check.fails(line))
            continue;
        // The decree number is used as read, without trimming.
        QString id = QStringLiteral("DECRETO: ") + line.decreto;
        if (check.withFicha)
            id += QStringLiteral(", FICHA: ") + line.ficha;
        // Every finding carries the type "DECRETO"; a line can yield up to six findings.
        findings.push_back({QString::fromLatin1(check.code), QStringLiteral("DECRETO"), id,
                            QString::fromUtf16(check.error), QString::fromUtf16(check.solution)});
    }
    return findings;
}
