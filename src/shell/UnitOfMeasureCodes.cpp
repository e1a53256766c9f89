#include "UnitOfMeasureCodes.h"

#include <iterator>

namespace {

struct UnitCode
{
    const char *code;
    const char *description;
};

const UnitCode unitCodes[] = {
        {"ADES", "adesivo"},
        {"AMP", "ampola"},
        {"ANO", "ano"},
        {"BAND", "bandeja"},
        {"BAST", "bastão"},
        {"BG", "bisnaga"},
        {"BL", "bloco"},
        {"BLD", "balde"},
        {"BLI", "blister"},
        {"BLS", "bolsa"},
        {"BOB", "bobina"},
        {"BOMB", "bombona"},
        {"BOT", "botijão"},
        {"BRR", "barra"},
        {"CAP", "cápsula"},
        {"CARR", "carretel"},
        {"CART", "cartela"},
        {"CENTO", "cento"},
        {"CH", "chapa"},
        {"CHI", "chip"},
        {"CHP", "chapéu"},
        {"CIL", "cilindro"},
        {"CJ", "conjunto"},
        {"CM", "centímetro"},
        {"CMCOL", "centímetro de coluna"},
        {"CN", "cone"},
        {"COL", "coleção"},
        {"COM", "comprimido"},
        {"CR", "cartucho"},
        {"CRG", "carga"},
        {"CX", "caixa"},
        {"DIA", "dia"},
        {"DOSE", "dose"},
        {"DRG", "drágea"},
        {"DZ", "dúzia"},
        {"EIXO", "eixo"},
        {"EMB", "embalagem"},
        {"ENV", "envelope"},
        {"ES", "estojo"},
        {"FA", "frasco-ampola"},
        {"FD", "fardo"},
        {"FITA", "fita"},
        {"FL", "folha"},
        {"FLAC", "flaconete"},
        {"FR", "frasco"},
        {"FX", "feixe"},
        {"FXMES", "faixa por mês"},
        {"G", "grama"},
        {"GAL", "galão"},
        {"GFA", "garrafa"},
        {"H", "hora"},
        {"HA", "hectare"},
        {"JG", "jogo"},
        {"KCAL", "quilocaloria"},
        {"KG", "quilograma"},
        {"KIT", "kit"},
        {"KM", "quilômetro"},
        {"KM2", "quilômetro quadrado"},
        {"KMROD", "quilômetro rodado"},
        {"KWH", "quilowatt-hora"},
        {"KWP", "quilowatt-pico"},
        {"L", "litro"},
        {"LB", "libra"},
        {"LDIL", "litro diluído"},
        {"LT", "lata"},
        {"M", "metro"},
        {"M2", "metro quadrado"},
        {"M2MES", "metro quadrado por mês"},
        {"M3", "metro cúbico"},
        {"M3XKM", "metro cúbico por quilômetro"},
        {"MB", "megabyte"},
        {"MC", "maço"},
        {"MD", "módulo"},
        {"MES", "mês"},
        {"MG", "miligrama"},
        {"MIL", "milheiro"},
        {"MIN", "minuto"},
        {"ML", "mililitro"},
        {"MOL", "mol"},
        {"MWH", "megawatt-hora"},
        {"MXMES", "metro por mês"},
        {"NOV", "novelo"},
        {"PAC", "pacote"},
        {"PAR", "par"},
        {"PAS", "pastilha"},
        {"PC", "peça"},
        {"PG", "página"},
        {"POS", "posto"},
        {"POT", "pote"},
        {"PT", "ponto"},
        {"RD", "rede"},
        {"REF", "refil"},
        {"RL", "rolo"},
        {"RLT", "relatório"},
        {"RM", "resma"},
        {"SC", "saco"},
        {"SCH", "sachê"},
        {"SECAO", "seção"},
        {"SEM", "semestre"},
        {"SEMAN", "semana"},
        {"SER", "serviço"},
        {"SUP", "supositório"},
        {"T", "tonelada"},
        {"TB", "tubo"},
        {"TBT", "tablete"},
        {"TIRA", "tira"},
        {"TL", "tela"},
        {"TM", "tambor"},
        {"TO", "torrão"},
        {"TRN", "turno"},
        {"TST", "teste"},
        {"TX", "taxa"},
        {"TXKM", "taxa por quilômetro"},
        {"UN", "unidade"},
        {"UNMES", "unidade por mês"},
        {"UST", "unidade de serviço técnico"},
        {"VD", "vidro"},
        {"VG", "viagem"},
};
static_assert(std::size(unitCodes) == 118);

} // namespace

namespace UnitOfMeasureCodes {

QStringList pickList()
{
    QStringList codes {QString()};
    for (const UnitCode &unit : unitCodes)
        codes.append(QString::fromLatin1(unit.code));
    return codes;
}

QStringList helpLines()
{
    QStringList lines {QStringLiteral("Informar a sigla da Unidade de Medida "),
                       QStringLiteral("conforme padrão disponibilizado pelo TCE."), QString()};
    for (const UnitCode &unit : unitCodes)
        lines.append(QString::fromLatin1(unit.code) + QStringLiteral(" - ")
                     + QString::fromUtf8(unit.description));
    return lines;
}

} // namespace UnitOfMeasureCodes
