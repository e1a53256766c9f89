#pragma once

#include <QDate>
#include <QString>

#include <array>

// Whether the run is for one entity or for an entity group (the screen's mode combo).
enum class GeraPadPor { Entidade = 0, GrupoDeEntidade = 1 };

// What the PAD screen hands the data module for a run: the user's choices as the screen's
// controls hold them. The data module never reads widgets; it reads this value and reports
// back through PadRunObserver.
struct PadRunSettings
{
    static constexpr int ItemCount = 27;

    // Item index of the month combo: 0 January to 11 December; -1 when no month is selected.
    int mes = -1;
    // Period texts (dd/mm/yyyy) and the date values of the two date edits.
    QString edIni;
    QString edFim;
    QDate dataIni;
    QDate dataFim;
    GeraPadPor geraPadPor = GeraPadPor::Entidade;
    // Entity and group codes as typed.
    QString edEmpresa;
    QString edgrupo;
    // Output folder and folder of the previous year's files, as typed.
    QString edCaminho;
    QString edCaminhoAnt;
    // The file list, in the order of PadFileItems.
    std::array<bool, ItemCount> ckItens {};
    // The text editor that opens a generated file (VESKA.INI, BLOCO_NOTAS).
    QString blocoNotas;

    bool isChecked(int item) const { return ckItens.at(item); }
    bool anyChecked() const;
    void checkAll(bool checked);
    bool isDecember() const { return mes == 11; }
};
