#pragma once

#include "platform/ui/Message.h"

#include <QDate>
#include <QString>

// The shared routines of the fixed-width files and screens: padding and truncation of texts,
// codes, integers and amounts, date formatting, text cleaning, check digits and search filters.
// They keep no state and touch no database.

// Fixed-width formatters: the result has exactly N characters (none for N of 0 or less).
QString EspacosDireita(int N, const QString &Texto);
QString ZerosEsquerda(const QString &Texto, int N);
QString ZerosDireita(const QString &Texto, int N);
QString DigitosZerosEsquerda(const QString &Texto, int N);
QString DigitosXZerosEsquerda(const QString &Texto, int N);
QString ZerosEsquerdaInt(qint64 Valor, int N);
QString Direita(const QString &Texto, int N);
QString Replica(int N, QChar C);
QString FormataCodigoTXT(const QString &Texto, int N);
QString FormataCodigoXTXT(const QString &Texto, int N);
QString FormataValorTXT(const QString &Texto, int N);
QString FormataDecimal(double Valor, int Casas);
QString FormataDataTXT(const QDate &Data);
// The same fields appended to a line being built, without a string of their own:
// Replica(N, C), EspacosDireita(N, text), FormataCodigoTXT(text, N) and FormataDataTXT(date).
// appendCodeTXT returns how many digits the text has; more than N tells that the field lost its
// first ones.
void appendRepeated(QString &line, int N, QChar C);
void appendBlankPadded(QString &line, QStringView text, int N);
qsizetype appendCodeTXT(QString &line, QStringView text, int N);
void appendDateTXT(QString &line, const QDate &date);

// Text cleaning and tests.
QString RemoveAcentos(const QString &Texto);
QString TiraCaracteres(const QString &Texto);
QString TiraQuebraLinha(const QString &Texto);
QString TiraPontos(const QString &Texto);
QString TiraEspacos(const QString &Texto);
QString SoNumeros(const QString &Texto);
bool EstaVazio(const QString &Texto);
bool EhDigito(const QString &C);

// Small conversions. Arredonda and UltimoDiaMes throw ConversionError, QtdeLinhasArquivo throws
// InOutError.
double Arredonda(double Valor, int Casas);
quint16 UltimoDiaMes(quint16 Mes, quint16 Ano);
int QtdeLinhasArquivo(const QString &Arquivo);
QString BoolToSN(bool Valor);
bool SNToBool(const QString &Texto);

template<typename T>
T EscolheValor(bool Condicao, const T &ValorV, const T &ValorF)
{
    return Condicao ? ValorV : ValorF;
}

// Check digits: false for a text of the wrong length or with a character that is not a digit.
bool ValidaCPF(const QString &CPF);
bool ValidaCNPJ(const QString &CNPJ);

// LIKE conditions on Campo for each ";"-separated term of the search text.
QString MontaFiltroAND(const QString &Campo, const QString &Texto);
QString MontaFiltroOR(const QString &Campo, const QString &Texto);

// True when the text stands for no date (empty, the platform's zero date, zeros, an empty mask).
bool DataVazia(const QString &Texto);

// The standard message dialog of the type (its standard caption and icon) with the buttons; the
// button pressed is not used.
void MostraMensagem(const QString &Texto, Message::Type Tipo,
                    Message::Buttons Botoes = Message::Button::Ok);
