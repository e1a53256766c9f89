#pragma once

#include <QWidget>

class AnexoFiltro;
class AnexoModulo;
class Connection;
class QTreeWidget;
class QTreeWidgetItem;

// A report screen of the spending annexes: the title panel, the list "LISTA DE ANEXOS" whose
// click prints the row's annex (under the wait form) and marks the row, and the entity and
// period filter. A screen laid out by its own form brings the title and the list, and a
// placeholder the filter fills.
class AnexoTela : public QWidget
{
    Q_OBJECT

public:
    AnexoTela(const QString &titulo, const QStringList &anexos, Connection &Conexao,
              QWidget *parent);

    QTreeWidget *ListView1 = nullptr;
    AnexoFiltro *filtro;

protected:
    // For a screen laid out by its form, which then calls hospeda().
    AnexoTela(Connection &Conexao, QWidget *parent);
    // Puts the filter into the form's placeholder and prints from the form's list.
    void hospeda(QTreeWidget *lista, QWidget *lugarDoFiltro);

    virtual AnexoModulo &modulo() = 0;
    // Prints the annex of the list row.
    virtual void imprime(int row) = 0;

private:
    void ligaLista(QTreeWidget *lista);
    void ListView1Click(QTreeWidgetItem *item);
};
