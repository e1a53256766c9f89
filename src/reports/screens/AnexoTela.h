#pragma once

#include <QWidget>

class AnexoFiltro;
class AnexoModulo;
class Connection;
class QTreeWidget;
class QTreeWidgetItem;

// A report screen of the spending annexes: the title panel, the list "LISTA DE ANEXOS" whose
// click prints the row's annex (under the wait form) and marks the row, and the entity and
// period filter.
class AnexoTela : public QWidget
{
    Q_OBJECT

public:
    AnexoTela(const QString &titulo, const QStringList &anexos, Connection &Conexao,
              QWidget *parent);

    QTreeWidget *ListView1;
    AnexoFiltro *filtro;

protected:
    virtual AnexoModulo &modulo() = 0;
    // Prints the annex of the list row.
    virtual void imprime(int row) = 0;

private:
    void ListView1Click(QTreeWidgetItem *item);
};
