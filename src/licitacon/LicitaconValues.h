#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>

// How the LicitaCon files write their values, and the codes several files compute the same way.
class LicitaconValues
{
public:
    // The court layout version of a run ending on that date: "1.3" before December 2017,
    // "1.4" up to January 2019, "1.4A" from February 2019.
    static QString layout(const QDate &end);
    // The first five values of every header, each followed by "|": the CNPJ's first 14
    // characters left-padded with "0", the first day of the end date's year, the last day of
    // its month, the generation date and the entity's name.
    static QString CabecalhoLicitaCon(const QString &cnpj, const QDate &end, const QDate &today,
                                      const QString &name);
    // A file's first line: the run's header followed by the file's line count, header included.
    static QString headerLine(const QString &cabecalho, qint64 lineCount);

    // A text value: each run of control characters (line breaks, tabs) made one blank and "|"
    // made a blank, so that a value never breaks a line or its fields.
    static QString text(const QString &value);
    // dd/mm/yyyy; a missing date is empty.
    static QString date(const QDate &value);
    // Two decimals with a decimal comma and no thousands separator: 1234,50 and -12,00.
    static QString amount(const Decimal &value);
    // A court code kept as a three-letter prefix of a longer text: its first three characters;
    // "___" stands for no code and gives the empty text.
    static QString courtCode(const QString &stored);

    // The court modality code of CADLIC.ESPECIETCE 1 to 22; any other value is empty.
    static QString modalityCode(int especieTce);
    // The same as an expression over the text column, for the statements that select it: the
    // stored number compared as text, so that an empty or non-numeric value gives the empty
    // code instead of a conversion error.
    static QString modalityCodeSql(const QString &column);
    // The stored modality number as text without blanks and leading zeros ("04" is "4"), for
    // the statements that test a tender's modality.
    static QString modalitySql(const QString &column);
    // "J" company, "F" person, "E" foreigner, "P" other, from DESFOR.ESTRANGEIRO (null counts
    // as "N") and DESFOR.CODTIP.
    static QString documentType(const QString &estrangeiro, const QString &codTip);
    // The same as a CASE expression over a creditor alias, for the statements that select it.
    static QString documentTypeSql(const QString &alias);

    // The parts of a tender's process code PROCLIC: characters 1 to 6 are the process number,
    // 8 and 9 the two-digit year; a tender read from a contract without CADLIC takes "20" and
    // those two digits as its year.
    static QString processNumber(const QString &procLic);
    static QString processYear(const QString &procLic);
    static QString tenderYearOfProcess(const QString &procLic);

    // A batch or item number: a whole number without its leading zeros ("007" is "7"); any
    // other text, empty or not, as stored.
    static QString wholeNumber(const QString &stored);
    static bool isWholeNumber(const QString &text);
    // A bidder's document number without ".", "-", "/" and blanks.
    static QString documentNumber(const QString &stored);
    // Whether a code occurs in a list text such as "CPC,RPO,PRD": the code without blanks is
    // not empty and is part of the list.
    static bool occursIn(const QString &code, const QString &list);
    // Whether a code, trimmed, is exactly that code.
    static bool equals(const QString &code, const QString &expected);
};
