#pragma once

#include <QString>

#include <array>

// Whether the run is for one entity or for an entity group (the screen's mode combo).
enum class GeraPadPor { Entidade = 0, GrupoDeEntidade = 1 };

// What the PAD screen hands over for a run: the user's choices as the screen's controls hold
// them. Validation turns it into a PadRun; nothing writes back into it.
struct PadRunSettings
{
    static constexpr int ItemCount = 27;

    // Item index of the month combo: 0 January to 11 December; -1 when no month is selected.
    int mes = -1;
    // Period texts (dd/mm/yyyy) of the two date edits.
    QString edIni;
    QString edFim;
    GeraPadPor geraPadPor = GeraPadPor::Entidade;
    // Entity and group codes as typed.
    QString edEmpresa;
    QString edgrupo;
    // Output folder and folder of the previous year's files, as typed.
    QString edCaminho;
    QString edCaminhoAnt;
    // The file list, in the order of PadFileItems.
    std::array<bool, ItemCount> ckItens {};
    // True while the previous-year tools are shown (F7): the previous-year writers read the
    // KOVAL_ work tables.
    bool ImpArqAntTabela = false;

    bool isGroup() const { return geraPadPor == GeraPadPor::GrupoDeEntidade; }
    bool isChecked(int item) const { return ckItens.at(item); }
    bool anyChecked() const;
    void checkAll(bool checked);
};
