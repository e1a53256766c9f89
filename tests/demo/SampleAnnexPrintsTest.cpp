#include "googletest.h"

#include "SampleAnnexPrints.h"
#include "SpreadsheetGrid.h"
#include "TestEnvironment.h"

#include "platform/report/ImprimeRelatorio.h"
#include "platform/report/ReportSettings.h"
#include "platform/report/XlsxExporter.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// One printed line: its words and its amounts in cents, left to right.
struct PrintedLine
{
    QString caption;
    QList<qint64> cents;
};

// An amount as the annexes print it ("-1.234,56"), in cents; empty for any other text.
std::optional<qint64> printedCents(const QString &text)
{
    static const QRegularExpression amount(u"^(-?)(\\d{1,3}(?:\\.\\d{3})*),(\\d{2})$"_s);
    const QRegularExpressionMatch match = amount.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 cents = (match.captured(2).remove(u'.') + match.captured(3)).toLongLong();
    return match.captured(1).isEmpty() ? cents : -cents;
}

// The lines of the pages as a reader takes them: texts whose tops are within a millimetre are
// one line, read left to right.
QList<PrintedLine> printedLines(const PageModel &model)
{
    QList<PrintedLine> lines;
    for (const Page &page : model.pages) {
        QList<const PageText *> texts;
        for (const PageText &text : page.texts)
            texts.append(&text);
        std::stable_sort(texts.begin(), texts.end(), [](const PageText *a, const PageText *b) {
            return a->rectMm.top() < b->rectMm.top();
        });
        for (qsizetype first = 0; first < texts.size();) {
            qsizetype end = first;
            while (end < texts.size()
                   && texts[end]->rectMm.top() - texts[first]->rectMm.top() < 1.0)
                ++end;
            QList<const PageText *> line = texts.mid(first, end - first);
            std::stable_sort(line.begin(), line.end(), [](const PageText *a, const PageText *b) {
                return a->rectMm.left() < b->rectMm.left();
            });
            PrintedLine printed;
            for (const PageText *text : std::as_const(line)) {
                if (const std::optional<qint64> cents = printedCents(text->text))
                    printed.cents.append(*cents);
                else
                    printed.caption
                            += (printed.caption.isEmpty() ? u""_s : u" "_s) + text->text.trimmed();
            }
            lines.append(printed);
            first = end;
        }
    }
    return lines;
}

class SampleAnnexPrintsTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_prints
                = std::make_unique<SampleAnnexPrints>(TestEnvironment::newFolder() + u"/sample/"_s);
    }
    static void TearDownTestSuite() { s_prints.reset(); }

    static const PageModel &pages(const QString &annex) { return s_prints->pages().at(annex); }

    static inline std::unique_ptr<SampleAnnexPrints> s_prints;
};

} // namespace

namespace {

// How a printed total or difference is made of other printed amounts.
enum class Conta {
    // The line's first amount is the signed sum of the first amounts of the terms' lines.
    Linhas,
    // The line's first amount is the sum of the first amounts of the lines between the term's
    // line (a table's title) and the first line after it that starts as the total does.
    Coluna,
    // The line's fourth amount (D) is its third (C) less its second (B), or 0 when below.
    Excesso,
    // The line's first amount is the term's percentage of the term line's first amount, to the
    // cent.
    Percentual,
};

struct Parcela
{
    // +1 or -1; for a percentage, the percentage.
    int fator;
    QString linha;
};

struct TotalCase
{
    const char *anexo;
    // The caption the total's line starts with.
    QString linha;
    Conta conta;
    QList<Parcela> parcelas;
};

// The first line from the index on whose caption starts with the text; -1 when none.
qsizetype lineAt(const QList<PrintedLine> &lines, const QString &caption, qsizetype from = 0,
                 bool withAmounts = true)
{
    for (qsizetype at = from; at < lines.size(); ++at) {
        if (lines[at].caption.startsWith(caption) && (!withAmounts || !lines[at].cents.isEmpty()))
            return at;
    }
    return -1;
}

// value × percent ÷ 100, rounded half away from zero.
qint64 percentOf(qint64 cents, int percent)
{
    const qint64 hundredths = cents * percent;
    const qint64 rounded = (std::abs(hundredths) + 50) / 100;
    return hundredths < 0 ? -rounded : rounded;
}

QList<TotalCase> totalCases()
{
    const Conta linhas = Conta::Linhas;
    QList<TotalCase> cases {
            {"Outros V", u"SUBTOTAL"_s, Conta::Coluna, {{1, u"RECEITA DO MUNICÍPIO"_s}}},
            {"Outros V",
             u"TOTAL I - RECEITA TOTAL DO MUNICÍPIO"_s,
             linhas,
             {{1, u"SUBTOTAL"_s}, {1, u"(+) Perda com o FUNDEB"_s}}},
            {"Outros V", u"TOTAL II"_s, Conta::Coluna, {{1, u"REMUNERAÇÃO DOS VEREADORES"_s}}},
            {"Outros V", u"TOTAL III"_s, Conta::Coluna, {{1, u"RESTOS A PAGAR"_s}}},
            {"Outros V",
             u"TOTAL DA REMUNERAÇÃO DOS VEREADORES (II + III)"_s,
             linhas,
             {{1, u"TOTAL II"_s}, {1, u"TOTAL III"_s}}},
            {"Outros V", u"Receita Total do Município"_s, linhas, {{1, u"TOTAL I"_s}}},
            {"Outros V",
             u"Total da Remuneração dos Vereadores"_s,
             linhas,
             {{1, u"TOTAL DA REMUNERAÇÃO DOS VEREADORES"_s}}},
            {"Outros V",
             u"Limite Legal"_s,
             Conta::Percentual,
             {{5, u"Receita Total do Município"_s}}},
            {"RREO IV", u"SUBTOTAL"_s, Conta::Coluna, {{1, u"Despesas de Capital"_s}}},
            {"RREO IV", u"SUBTOTAL"_s, Conta::Coluna, {{1, u"Deduções"_s}}},
            {"RREO IV",
             u"TOTAL I"_s,
             linhas,
             {{1, u"4.0.00.00.00.01"_s}, {1, u"4.5.90.66.01.01"_s}, {1, u"4.5.90.66.02.01"_s}}},
            {"RREO IV", u"TOTAL II"_s, Conta::Coluna, {{1, u"RECEITA DE OPERAÇÕES DE CRÉDITO"_s}}},
            {"RREO IV",
             u"Operações de Crédito que excederam"_s,
             linhas,
             {{1, u"TOTAL II"_s}, {-1, u"TOTAL I"_s}}},
            {"RGF III", u"TOTAL"_s, Conta::Coluna, {{1, u"FONTE CONTA"_s}}},
            {"RGF IV",
             u"TOTAL III = I - II"_s,
             linhas,
             {{1, u"TOTAL GRUPO: I"_s}, {-1, u"TOTAL GRUPO: II"_s}}},
            {"RGF II",
             u"III - TOTAL DAS NATUREZAS DE DESPESA (I - II)"_s,
             linhas,
             {{1, u"DESPESAS - PESSOAL E ENCARGOS SOCIAIS"_s}, {-1, u"DEDUÇÕES"_s}}},
            {"RGF II",
             u"TOTAL DA DESPESA COM PESSOAL"_s,
             linhas,
             {{1, u"III - TOTAL DAS NATUREZAS"_s},
              {-1, u"TOTAL DE RECEITA"_s},
              {1, u"RESTOS A PAGAR NÃO PROCESSADOS"_s},
              {1, u"CONTAS CONTÁBEIS DE CONTROLE"_s}}},
            {"RGF II",
             u"LIMITE MÁXIMO"_s,
             Conta::Percentual,
             {{60, u"RECEITA CORRENTE LÍQUIDA"_s}}},
            {"RGF II", u"LIMITE PRUDENCIAL"_s, Conta::Percentual, {{95, u"LIMITE MÁXIMO"_s}}},
            {"RGF II", u"LIMITE DE ALERTA"_s, Conta::Percentual, {{90, u"LIMITE MÁXIMO"_s}}},
    };
    // The bases of the constitutional indices are their share of the revenue base as the
    // shares of each revenue add up unrounded (the shares print nowhere): 25 %, 20 % and 15 % of
    // the SUBTOTAL, and 60 % of TOTAL IV, each rounded once.
    cases.append({
            {"Ensino I",
             u"TOTAL I - BASE DA RECEITA EDUCAÇÃO"_s,
             Conta::Percentual,
             {{25, u"SUBTOTAL"_s}}},
            {"Ensino II",
             u"BASE DA RECEITA - 60% DO RETORNO DO FUNDEB"_s,
             Conta::Percentual,
             {{60, u"TOTAL IV"_s}}},
            {"Saúde III",
             u"TOTAL I - BASE DA RECEITA DA SAÚDE"_s,
             Conta::Percentual,
             {{15, u"SUBTOTAL"_s}}},
            {"Ensino I",
             u"SUBTOTAL"_s,
             Conta::Coluna,
             {{1, u"BASE DE CÁLCULO CONSTITUCIONAL DA RECEITA DA EDUCAÇÃO (MDE+FUNDEB), A"_s}}},
            {"Ensino I",
             u"SUBTOTAL III"_s,
             linhas,
             {{1, u"SUBTOTAL II"_s}, {1, u"(-) Despesa liquidada com rendimentos"_s}}},
            {"Ensino II",
             u"TOTAL VI"_s,
             linhas,
             {{1, u"Rendimentos do FUNDEB"_s}, {1, u"Plus do FUNDEB"_s}}},
            {"Ensino II",
             u"LIMITE PARA APLICAÇÃO NO 1º TRIMESTRE"_s,
             Conta::Percentual,
             {{5, u"TOTAL VI"_s}}},
            {"Saúde III",
             u"SUBTOTAL II"_s,
             linhas,
             {{1, u"SUBTOTAL I"_s}, {1, u"(-) Gastos com Aposentadorias"_s}}},
            {"Saúde III",
             u"SUBTOTAL III"_s,
             linhas,
             {{1, u"SUBTOTAL II"_s}, {1, u"(-) Despesa Liquidada com Rendimentos"_s}}},
    });
    for (const QString &mes : {u"JANEIRO"_s, u"FEVEREIRO"_s, u"MARÇO"_s, u"ABRIL"_s, u"MAIO"_s,
                               u"JUNHO"_s, u"JULHO"_s, u"AGOSTO"_s, u"SETEMBRO"_s, u"OUTUBRO"_s,
                               u"NOVEMBRO"_s, u"DEZEMBRO"_s, u"13º SUBSÍDIO"_s})
        cases.append({"Outros V", mes, Conta::Excesso, {}});
    return cases;
}

// The printed amount the case expects on its line, worked out from the other printed amounts;
// the line's index in total.
std::optional<qint64> expected(const QList<PrintedLine> &lines, const TotalCase &item,
                               qsizetype *total)
{
    const auto firstAmount = [&lines](const QString &caption) -> std::optional<qint64> {
        const qsizetype at = lineAt(lines, caption);
        return at < 0 ? std::nullopt : std::optional(lines[at].cents.first());
    };
    qint64 sum = 0;
    switch (item.conta) {
    case Conta::Linhas:
        *total = lineAt(lines, item.linha);
        for (const Parcela &parcela : item.parcelas) {
            const std::optional<qint64> amount = firstAmount(parcela.linha);
            if (!amount)
                return std::nullopt;
            sum += parcela.fator * *amount;
        }
        return sum;
    case Conta::Coluna: {
        const qsizetype title = lineAt(lines, item.parcelas.first().linha, 0, false);
        *total = title < 0 ? -1 : lineAt(lines, item.linha, title + 1);
        for (qsizetype at = title + 1; title >= 0 && at < *total; ++at)
            sum += lines[at].cents.value(0);
        return sum;
    }
    case Conta::Excesso:
        *total = lineAt(lines, item.linha);
        if (*total < 0 || lines[*total].cents.size() != 4)
            return std::nullopt;
        return std::max<qint64>(lines[*total].cents[2] - lines[*total].cents[1], 0);
    case Conta::Percentual: {
        *total = lineAt(lines, item.linha);
        const std::optional<qint64> base = firstAmount(item.parcelas.first().linha);
        return base ? std::optional(percentOf(*base, item.parcelas.first().fator)) : base;
    }
    }
    return std::nullopt;
}

// Every total and difference of the annexes, read off the printed page, is the arithmetic of the
// amounts printed above it: the councillors' excess is C - B as printed (February: 9.999,99 -
// 7.596,68 = 2.403,31, where B was 7.596,675 before it was rounded).
TEST_F(SampleAnnexPrintsTest, EveryTotalIsTheArithmeticOfItsPrintedAmounts)
{
    for (const TotalCase &item : totalCases()) {
        const QList<PrintedLine> lines = printedLines(pages(QString::fromUtf8(item.anexo)));
        qsizetype total = -1;
        const std::optional<qint64> worked = expected(lines, item, &total);
        const std::string name = std::string(item.anexo) + " / " + item.linha.toStdString();
        ASSERT_TRUE(worked.has_value()) << name;
        ASSERT_GE(total, 0) << name;
        const QList<qint64> &printed = lines[total].cents;
        EXPECT_EQ(item.conta == Conta::Excesso ? printed.value(3) : printed.first(), *worked)
                << name;
    }
}

// A heading of an annex and figures the page prints under it, written by hand from the page.
struct HeadingCase
{
    const char *anexo;
    QString titulo;
    QList<double> valores;
};

const HeadingCase headings[] {
        {"Outros V", u"Subsídio Dep. Estadual RS (A)"_s, {25322.25}},
        // A caption printed in two lines is one cell.
        {"Outros V", u"Subsídio Máximo Vereador (B) 30% sobre (A)"_s, {7596.68}},
        {"Outros V", u"Subsídio Fixado - Vereador / 13º subsídio (C)"_s, {9999.99, 4500}},
        {"Outros V", u"Excesso ao Subsídio Máximo (D) [C > B]"_s, {2403.31, 0}},
        {"Outros V", u"Valor Arrecadado"_s, {252425, 563500, -21000}},
        {"RGF II", u"Valor Contábil"_s, {3953520, 1278, 5153748.74}},
        {"RGF II", u"%"_s, {82.29, 54, 57, 60}},
        {"RGF III", u"VALOR CONTÁBIL"_s, {5340.42, 44702.07}},
        {"RREO IV", u"Valor Liquidado"_s, {225000, -10000, 215000}},
        {"RREO IV", u"Valor Arrecadado"_s, {150000, -6000, 542500}},
        {"Ensino II", u"Valor Contábil"_s, {}},
        {"RREO III módulo", u"TOTAL (ÚLTIMOS 12 MESES)"_s, {}},
        {"RREO III módulo", u"PREVISÃO ATUALIZADA"_s, {}},
        {"RGF I módulo", u"TOTAL (últimos 12 meses) (a)"_s, {}},
};

// Every annex's spreadsheet, as the preview saves it: each figure stands in a column headed by a
// text above it, the named headings stand over their figures, and a caption that wraps on the
// page is one cell with its amount on its row.
TEST_F(SampleAnnexPrintsTest, EverySpreadsheetPutsItsHeadingsOverTheirFigures)
{
    std::map<QString, std::unique_ptr<SpreadsheetGrid>> grids;
    for (const auto &[anexo, model] : s_prints->pages()) {
        const QString file = TestEnvironment::newFolder() + u"/anexo.xlsx"_s;
        QString error;
        ASSERT_TRUE(XlsxExporter::write(model, houseReportSettings(), file, &error))
                << error.toStdString();
        grids[anexo] = std::make_unique<SpreadsheetGrid>(file);
        EXPECT_THAT(grids[anexo]->figuresWithoutHeading(), testing::IsEmpty())
                << anexo.toStdString();
    }
    for (const HeadingCase &heading : headings) {
        const SpreadsheetGrid &grid = *grids.at(QString::fromUtf8(heading.anexo));
        const std::optional<QPoint> cell = grid.find(heading.titulo);
        ASSERT_TRUE(cell.has_value()) << heading.anexo << " " << heading.titulo.toStdString();
        const QList<double> below = grid.numbersBelow(*cell);
        for (const double valor : heading.valores)
            EXPECT_TRUE(std::any_of(
                    below.cbegin(), below.cend(),
                    [valor](double number) { return std::abs(number - valor) < 0.001; }))
                    << heading.anexo << " " << heading.titulo.toStdString() << " " << valor;
    }
    const SpreadsheetGrid &pessoal = *grids.at(u"RGF II"_s);
    const std::optional<QPoint> wrapped
            = pessoal.find(u"Aposentadorias do RPPS, Reserva Remunerada e Reformas dos Militares "
                           "(com recursos do RPPS)"_s);
    ASSERT_TRUE(wrapped.has_value());
    const std::optional<QPoint> valor = pessoal.find(u"Valor Contábil"_s);
    ASSERT_TRUE(valor.has_value());
    const SpreadsheetGrid::Cell *amount = pessoal.at(wrapped->y(), valor->x());
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->number, 0.0);
    EXPECT_FALSE(pessoal.find(u"recursos do RPPS)"_s).has_value());
}

// The figures printed under a heading on the page, down to the next line that repeats it.
QList<double> figuresUnder(const Page &page, const PageText &heading)
{
    double end = std::numeric_limits<double>::max();
    for (const PageText &text : page.texts) {
        if (text.text == heading.text && text.rectMm.top() > heading.rectMm.top() + 1)
            end = std::min(end, text.rectMm.top());
    }
    QList<double> figures;
    for (const PageText &text : page.texts) {
        const double right = text.rectMm.right();
        if (text.number && text.rectMm.top() > heading.rectMm.top() && text.rectMm.top() < end
            && right > heading.rectMm.left() + 1 && right < heading.rectMm.right() + 1)
            figures.append(*text.number);
    }
    return figures;
}

// The monthly module reports centre each month's heading ("JUL/2018") over a box a little wider
// than its figures: in the spreadsheet every month heads the figures printed under it on the
// first page, the first month included.
TEST_F(SampleAnnexPrintsTest, ModuleSpreadsheetsPutEveryMonthOverItsFigures)
{
    static const QRegularExpression month(u"^\\p{L}{3}/\\d{2,4}$"_s);
    for (const char *anexo : {"RREO III módulo", "RGF I módulo"}) {
        const PageModel &model = pages(QString::fromUtf8(anexo));
        const QString file = TestEnvironment::newFolder() + u"/modulo.xlsx"_s;
        QString error;
        ASSERT_TRUE(XlsxExporter::write(model, houseReportSettings(), file, &error))
                << error.toStdString();
        const SpreadsheetGrid grid(file);
        const Page &page = model.pages.first();
        QStringList months;
        for (const PageText &heading : page.texts) {
            const QString caption = heading.text.trimmed();
            if (!month.match(caption).hasMatch() || months.contains(caption))
                continue;
            months << caption;
            const std::optional<QPoint> cell = grid.find(caption);
            ASSERT_TRUE(cell.has_value()) << anexo << " " << caption.toStdString();
            const QList<double> below = grid.numbersBelow(*cell);
            const QList<double> printed = figuresUnder(page, heading);
            EXPECT_FALSE(printed.isEmpty()) << anexo << " " << caption.toStdString();
            for (const double figure : printed)
                EXPECT_TRUE(std::any_of(
                        below.cbegin(), below.cend(),
                        [figure](double number) { return std::abs(number - figure) < 0.006; }))
                        << anexo << " " << caption.toStdString() << " " << figure;
        }
        EXPECT_EQ(months.size(), 12) << anexo;
    }
}

} // namespace
