#pragma once

#include "export/ExportFinding.h"

#include <QString>

class LicitaconLine;

// Values the court refuses although a line can carry them: a modality code outside its list
// and a document number that does not fit its document type. Each is logged for the file being
// written, under the key of the tender or the person, and the line is written all the same.
class LicitaconRefusedValues
{
public:
    // Who reports an empty number of a company ("J") or person ("F"): the file, with a finding
    // of its own, or this check, as a refused number.
    enum class EmptyNumber { FileFinding, Refused };

    // A person's document as a line writes it, and whose it is.
    struct PersonDocument
    {
        QString codif;
        QString nome;
        QString type;
        // The number as the file reduces it (digits only, separators removed, ...).
        QString number;
        EmptyNumber empty = EmptyNumber::FileFinding;
    };

    // Whether the court takes a document number, as the line writes it, for its type: 14
    // digits for a company ("J"), 11 for a person ("F"). A foreigner's ("E") and any other
    // type's number is free text; an empty number is the files' own finding.
    static bool acceptsDocument(const QString &type, const QString &number);

    // "MODAL" when the modality code written is empty: the tender's stored modality is none of
    // the court's.
    static void checkModality(const ExportFindingSink &findings, const QString &tipo,
                              const QString &id, const QString &modality);
    // Writes a person's document type and number as two fields of the line and checks the
    // number as the line holds it ("NRDOC"): the one way a file writes a document number, so
    // that no file writes one unchecked. An empty number is refused only for a file without a
    // finding of its own for it.
    static void writeDocument(LicitaconLine &fields, const ExportFindingSink &findings,
                              const QString &tipo, const PersonDocument &document);
    // Checks a company's number that a line writes without its type field (a managing organ's,
    // a consortium's) as writeDocument checks one: the court takes 14 digits ("NRDOC"). An empty
    // number is not refused.
    static void checkCompanyNumber(const ExportFindingSink &findings, const QString &tipo,
                                   const QString &codif, const QString &nome,
                                   const QString &number);
    // The number as a line holds it.
    static QString writtenDocument(const QString &number);

    // "NRLIC" under key id when a tender number as stored is not a whole number: the court
    // takes digits only, and the line writes the number as stored. solution: where to correct
    // it.
    static void checkTenderNumber(const ExportFindingSink &findings, const QString &tipo,
                                  const QString &id, const QString &number,
                                  const QString &solution = tenderNumberSolution());
    static QString tenderNumberSolution();

    // The key of a tender's findings: "LICITAÇÃO: " followed by its process code.
    static QString tenderId(const QString &procLic);
    // The key of a person's findings: "FORNECEDOR: " + code + ", NOME: " + name.
    static QString personId(const QString &codif, const QString &nome);

private:
    // "NRDOC" when the number as written does not fit its type; keyed by the person.
    static void checkDocument(const ExportFindingSink &findings, const QString &tipo,
                              const PersonDocument &document, const QString &written);
};
