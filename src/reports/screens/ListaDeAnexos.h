#pragma once

class QTreeWidget;

// The rows of a list of annexes: each as tall as a ticked row from the start, with room for
// accented capitals above and below, so that no accent is cut and a row stays where it was,
// under the pointer that clicked it, once a print ticks it.
class ListaDeAnexos
{
public:
    ListaDeAnexos() = delete;

    static constexpr int tamanhoMarca = 16;

    // Sizes the rows the list holds; call it once its rows are in.
    static void dimensionaLinhas(QTreeWidget *lista);
};
