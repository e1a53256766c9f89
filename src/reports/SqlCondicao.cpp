/*
 * Parses a restricted SQL condition into a tree of No nodes, then evaluates that tree against one
 * row's values. The condition is made of LIKE and NOT LIKE tests joined by AND, OR and
 * parentheses. Leitor walks the text with a single position, and its rules fail rather than
 * backtrack. le fails when any part is not understood or text is left over. Operands are
 * recognised only by the SQL texts in the given list and stored as their integer valor. aceita
 * uses that valor to look up the row's value and matches it with SqlLike.
 */
#include "SqlCondicao.h"

#include "reports/SqlLike.h"

#include <algorithm>

// Recursive descent over the text: or := and {OR and}; and := factor {AND factor};
// factor := '(' or ')' | operand [NOT] LIKE 'literal'.
class SqlCondicao::Leitor
{
public:
    Leitor(QStringView texto, const std::vector<Operando> &operandos)
        : m_texto(texto)
        , m_operandos(operandos)
    { }

    std::optional<No> condicao()
    {
        // AND binds tighter than OR because each OR term is itself an AND list. So "A LIKE 'x' OR
        // B LIKE 'y' AND C LIKE 'z'" reads as A or (B and C).
        std::optional<No> raiz = lista(No::Tipo::Ou);
        espacos();
        // Leftover text, such as an unmatched ')', fails the whole parse.
        if (!raiz || m_posicao != m_texto.size())
            return std::nullopt;
        return raiz;
    }

private:
    // A run of terms of the level joined by its keyword; one term stands for itself.
    std::optional<No> lista(No::Tipo tipo)
    {
        const char *palavra = tipo == No::Tipo::Ou ? "OR" : "AND";
        No no;
        no.tipo = tipo;
        do {
            std::optional<No> termo = tipo == No::Tipo::Ou ? lista(No::Tipo::E) : fator();
            if (!termo)
                return std::nullopt;
            no.filhos.push_back(std::move(*termo));
        } while (palavraChave(palavra));
        // A single child is returned unwrapped, so parentheses and lone tests add no levels to the
        // tree.
        if (no.filhos.size() == 1)
            return std::move(no.filhos.front());
        return no;
    }

    std::optional<No> fator()
    {
        espacos();
        if (simbolo(u'(')) {
            std::optional<No> dentro = lista(No::Tipo::Ou);
            espacos();
            if (!dentro || !simbolo(u')'))
                return std::nullopt;
            return dentro;
        }
        return teste();
    }

    std::optional<No> teste()
    {
        No no;
        const std::optional<int> valor = operando();
        if (!valor)
            return std::nullopt;
        no.valor = *valor;
        // NOT is optional. "X NOT LIKE" makes a NaoComo node, while "X NOT" without LIKE fails.
        no.tipo = palavraChave("NOT") ? No::Tipo::NaoComo : No::Tipo::Como;
        if (!palavraChave("LIKE"))
            return std::nullopt;
        std::optional<QString> padrao = literal();
        if (!padrao)
            return std::nullopt;
        no.padrao = std::move(*padrao);
        return no;
    }

    // The longest known operand written at this point and ending there.
    std::optional<int> operando()
    {
        const Operando *achado = nullptr;
        for (const Operando &candidato : m_operandos) {
            // The operand has to start right at the position and is compared case-sensitively,
            // unlike keywords. It must not run into a further identifier character. So, given
            // "Z.BALCO" and "Z.BALCO_TCE", the text "Z.BALCO_TCE LIKE" can only match the longer
            // one.
            if (m_texto.sliced(m_posicao).startsWith(candidato.sql)
                && !identificador(m_posicao + candidato.sql.size())
                && (!achado || candidato.sql.size() > achado->sql.size()))
                achado = &candidato;
        }
        if (!achado)
            return std::nullopt;
        m_posicao += achado->sql.size();
        return achado->valor;
    }

    // A quoted text, its doubled quotes read as one.
    std::optional<QString> literal()
    {
        espacos();
        if (!simbolo(u'\''))
            return std::nullopt;
        QString texto;
        while (m_posicao < m_texto.size()) {
            const QChar caractere = m_texto[m_posicao++];
            if (caractere != u'\'') {
                texto += caractere;
            } else if (simbolo(u'\'')) {
                texto += caractere;
            } else {
                return texto;
            }
        }
        // A literal with no closing quote fails.
        return std::nullopt;
    }

    bool palavraChave(const char *palavra)
    {
        espacos();
        const QLatin1StringView chave(palavra);
        // Keywords match in any case but must not run into an identifier, so "ORDEM" is not read
        // as OR.
        if (!m_texto.sliced(m_posicao).startsWith(chave, Qt::CaseInsensitive)
            || identificador(m_posicao + chave.size()))
            return false;
        m_posicao += chave.size();
        return true;
    }

    bool simbolo(QChar caractere)
    {
        if (m_posicao >= m_texto.size() || m_texto[m_posicao] != caractere)
            return false;
        ++m_posicao;
        return true;
    }

    bool identificador(qsizetype posicao) const
    {
        if (posicao >= m_texto.size())
            return false;
        const QChar caractere = m_texto[posicao];
        return caractere.isLetterOrNumber() || caractere == u'_' || caractere == u'$';
    }

    void espacos()
    {
        while (m_posicao < m_texto.size() && m_texto[m_posicao].isSpace())
            ++m_posicao;
    }

    QStringView m_texto;
    const std::vector<Operando> &m_operandos;
    qsizetype m_posicao = 0;
};

std::optional<SqlCondicao> SqlCondicao::le(QStringView texto,
                                           const std::vector<Operando> &operandos)
{
    std::optional<No> raiz = Leitor(texto, operandos).condicao();
    if (!raiz)
        return std::nullopt;
    SqlCondicao condicao;
    condicao.m_raiz = std::move(*raiz);
    return condicao;
}

bool SqlCondicao::aceita(const AnexoRgf1Agrupamento::Valores &valores) const
{
    return aceita(m_raiz, valores);
}

bool SqlCondicao::aceita(const No &no, const AnexoRgf1Agrupamento::Valores &valores)
{
    const auto filho = [&valores](const No &filho) {
        return aceita(filho, valores);
    };
    switch (no.tipo) {
    case No::Tipo::E:
        return std::all_of(no.filhos.begin(), no.filhos.end(), filho);
    case No::Tipo::Ou:
        return std::any_of(no.filhos.begin(), no.filhos.end(), filho);
    case No::Tipo::Como:
    case No::Tipo::NaoComo: {
        // A missing value fails both LIKE and NOT LIKE, so a null column matches neither test.
        const std::optional<QString> &valor = valores.at(no.valor);
        return valor && SqlLike::matches(*valor, no.padrao) == (no.tipo == No::Tipo::Como);
    }
    }
    // Reached only for a tipo outside the four handled above.
    return false;
}
