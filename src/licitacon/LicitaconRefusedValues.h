#pragma once

#include "export/ExportFinding.h"

#include <QString>

// Values the court refuses although a line can carry them: a modality code outside its list
// and a document number that does not fit its document type. Each is logged for the file being
// written, under the key of the tender or the person, and the line is written all the same.
class LicitaconRefusedValues
{
public:
    // A line about a tender and one of its bidders, as written.
    struct BidderLine
    {
        QString procLic;
        QString modality;
        QString codif;
        QString nome;
        QString documentType;
        QString document;
    };

    // Whether the court takes a document number, as the line writes it, for its type: 14
    // digits for a company ("J"), 11 for a person ("F"). A foreigner's ("E") and any other
    // type's number is free text; an empty number is the files' own finding.
    static bool acceptsDocument(const QString &type, const QString &number);

    // "MODAL" when the modality code written is empty: the tender's stored modality is none of
    // the court's.
    static void checkModality(const ExportFindingSink &findings, const QString &tipo,
                              const QString &id, const QString &modality);
    // "NRDOC" when a non-empty document number does not fit its type; keyed by the person.
    static void checkDocument(const ExportFindingSink &findings, const QString &tipo,
                              const QString &codif, const QString &nome, const QString &type,
                              const QString &number);

    // Both checks of a bidder's line: the tender's modality and the bidder's document number.
    static void checkBidderLine(const ExportFindingSink &findings, const QString &tipo,
                                const BidderLine &line);

    // The key of a tender's findings: "LICITAÇÃO: " followed by its process code.
    static QString tenderId(const QString &procLic);
    // The key of a person's findings: "FORNECEDOR: " + code + ", NOME: " + name.
    static QString personId(const QString &codif, const QString &nome);
};
