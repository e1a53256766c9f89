/*
 * Gives every row of a list the same height: the larger of the tick icon and the font's line
 * height, plus margemLinha.
 */
#include "reports/screens/ListaDeAnexos.h"

#include "reports/screens/TickSpaceDelegate.h"

#include <QTreeWidget>

namespace {

constexpr int margemLinha = 6;

} // namespace

void ListaDeAnexos::dimensionaLinhas(QTreeWidget *lista)
{
    lista->setIconSize(QSize(tamanhoMarca, tamanhoMarca));
    lista->setItemDelegate(new TickSpaceDelegate(tamanhoMarca, lista));
    lista->setUniformRowHeights(true);
    // With a 13 px line height: max(16, 13) + 6 = 22 px per row.
    const int altura = qMax(tamanhoMarca, lista->fontMetrics().height()) + margemLinha;
    for (int linha = 0; linha < lista->topLevelItemCount(); ++linha)
        lista->topLevelItem(linha)->setSizeHint(0, QSize(tamanhoMarca, altura));
}
