#pragma once

#include "platform/dataset/ClientDataSet.h"

#include <QString>

class Connection;

// The national (STN) expense categories of the personnel commitments of RGF annex I: a master
// list of the expense-nature codes of those commitments with their names and, per code, the
// commitments with the STN category each carries and that category's name in the PCASP chart.
// The categories of the listed commitments can be set in one go and saved to DESPES.CATEC_STN.
class Rgf1CategoriasStn
{
public:
    // ano: the accounting year whose PCASP chart names the categories.
    Rgf1CategoriasStn(Connection &conexao, Connection &conexaoPcasp, int ano);
    Rgf1CategoriasStn(const Rgf1CategoriasStn &) = delete;
    Rgf1CategoriasStn &operator=(const Rgf1CategoriasStn &) = delete;

    // Opens the detail and then the master, each followed by its handler, so the detail lists
    // the commitments of the master's first code.
    void Abre();

    // The master moved: the detail lists the commitments of the master's code by number.
    void cdsEmpenhosAfterScroll();
    // The detail opened: each commitment with an STN category gets that category's name.
    void cdsEmpenhosSTNAfterOpen();

    // Gives every commitment the detail lists the STN category of its current commitment and
    // the description.
    void PREENCHER_CATEC_STN(const QString &DESCRICAO);
    // Stores the detail's changes in one transaction and says how it went ("Salvo com
    // sucesso!" or "Erro ao tentar salvar!"); a refused commitment stores nothing.
    bool SALVA_BANCO();

    // Master: CATEC and its name TITCO.
    ClientDataSet cdsEmpenhos;
    // Detail: PKEMP, NEMPG, DESCRICAO, VADEM, CATEC_STN, CATEC; changes go to DESPES by PKEMP.
    ClientDataSet cdsEmpenhosSTN;

private:
    QString descricaoPcasp(const QString &catecStn);

    Connection &_Conexao;
    Connection &_ConexaoPCASP;
    int m_ano;
};
