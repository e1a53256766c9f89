#pragma once

#include <QString>

#include <optional>

class Connection;

// The return-to-limit trajectory of RGF annex I in table ANEXO_RGF_01_TRAJETORIA: when the
// personnel expense of a closing period (four-month, or six-month with SEMESTRAL) reaches the
// maximum limit, one row per entity scope and layout keeps the excess, the minimum reduction of
// one third and the two periods of the deadline; the periods that follow fill in the expense
// reached. Of the rows of the year and the previous year the latest (by year, then period)
// decides.
class Rgf1Trajetoria
{
public:
    struct Contexto
    {
        int ano = 0;
        // The reference month, 1 to 12.
        int mes = 0;
        // The statement's scope ("C", "E", "L", "UG"), stored in its one-letter form.
        QString tipoEntidade;
        QString layoutStn;
        double lmtMax = 0;
        bool semestral = false;
        QString pib;
    };

    // One stored row; the texts as stored.
    struct Registro
    {
        int QUAD = 0;
        int ANO = 0;
        QString PRAZO;
        QString DTP_E;
        QString DTP_M;
        QString EXED;
        QString RM;
        QString DTP_L;
        QString DTP_2;
        QString RR;
        QString DTP_3;
        QString PIB;
        QString SEMESTRAL;
    };

    Rgf1Trajetoria(Connection &atual, const Contexto &contexto);

    // Copies the previous year's rows from its database when the current one holds none of that
    // year; a row already present is overwritten. A refused row stores nothing.
    void copiaAnoAnterior(Connection &anterior);

    // Records the expense of the reference month (percent of the RCL) when the month closes a
    // period: a new excess row, the expense reached in a deadline period, or the excess row of
    // this period rewritten or removed. A refused row stores nothing.
    void atualiza(double despesa);

    // The latest row of the year and the previous year for the scope and layout.
    std::optional<Registro> vigente() const;

    // The two deadline periods of an excess found in period quad of ano, e.g. "22020/32020";
    // empty for a pib other than "S", "N" or empty.
    static QString RetornaPrazoTrajetoria(int quad, int ano, const QString &pib);
    // The shortest text of the value with a decimal comma and at most 15 significant digits,
    // followed by "%" and cut to the column's six characters.
    static QString percentual(double value);
    // "UG" keeps its first letter.
    static QString entidade(const QString &tipoEntidade);
    // How many periods the print's trajectory table shows (0 to 3) for the latest row.
    static int periodos(const Registro &registro, const Contexto &contexto, int mesTrajetoria);

private:
    // 1 to 3 for a closing month, 0 otherwise.
    int periodoDoMes() const;
    void gravaExcesso(const std::optional<Registro> &anterior, int quad, double despesa);
    void atualizaColunas(const Registro &registro, const QString &assignments,
                         const QList<QString> &values);
    void remove(const Registro &registro);

    Connection &m_atual;
    Contexto m_contexto;
};
