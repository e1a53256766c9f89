#pragma once

#include "pad/PadCodeList.h"
#include "pad/PadOwner.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ClientDataSet;
class DataSetTableModel;
class FieldChecks;
class QHBoxLayout;
class QPushButton;
class QStackedWidget;
class QTableView;
class TdmPAD;

// Who a new row of a code list belongs to and its year; known once the screen names an entity
// or a group.
struct PadCodeListContext
{
    PadOwner owner;
    int ano = 0;
};

// The edit tab of one court code list: a read-only grid of the list's rows, the buttons
// "&Incluir", "&Alterar" and "&Excluir", and the edit panel that covers the grid while a row is
// included or altered. The list's definition gives its columns, checks and messages; the data
// module's dataset holds the rows and stores them; the screen's validation says whether an
// entity or group is named and who a new row belongs to. Neither the dataset nor the data
// module is owned.
class PadCodeListEditor : public QWidget
{
    Q_OBJECT

public:
    // The object names of the list's grid, panel, buttons ("BtnIncluir" + buttons) and the
    // panel's "&Confirmar" and "Cancela&r".
    struct Names
    {
        QString grid;
        QString panel;
        QString buttons;
        QString confirm;
        QString cancel;
    };
    // Empty when the screen names no entity or group (it has said so).
    using Validation = std::function<std::optional<PadCodeListContext>()>;

    PadCodeListEditor(const PadCodeList &list, ClientDataSet &dataSet, TdmPAD &module,
                      const Names &names, Validation validation, QWidget *parent = nullptr);
    ~PadCodeListEditor() override;
    // The list this editor edits.
    const PadCodeList &list() const { return m_list; }

    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnExcluirClick();
    // Runs every check of the list, then stores the row; a refused row keeps the panel open.
    void BtnConfirmarClick();
    void BtnCancelarClick();
    void DesabilitaBotoes(bool flag);
    void FechaPanel();
    bool panelOpen() const;
    // Shows the rows the dataset holds now, after it was opened or closed elsewhere. An open
    // panel is closed: the row it edited went with the list.
    void reload();
    // The panel's text edits, which move the focus with Enter, Up and Down as the screen's do.
    bool isPanelTextEdit(const QObject *object) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildGrid(const QString &name);
    QWidget *buildButtons(const QString &name);
    QWidget *buildPanel(const Names &names);
    static QHBoxLayout *leftAligned(QWidget *input);
    QWidget *buildInput(const PadCodeListField &field);
    void connectSignals();
    int columnWidth(int characters) const;
    static bool isLongText(const PadCodeListField &field);
    void showPanel();
    void fillInputs();
    QStringList typedValues() const;
    void setUpChecks();
    void storeRow(const QStringList &values);
    void refreshGrid();
    void showSaveError();

    const PadCodeList &m_list;
    ClientDataSet &m_dataSet;
    TdmPAD &m_module;
    Validation m_validation;
    std::unique_ptr<DataSetTableModel> m_model;
    QStackedWidget *m_stack = nullptr;
    QTableView *m_grid = nullptr;
    QWidget *m_panel = nullptr;
    // One per field of the list, in field order: a line edit or a combo box.
    std::vector<QWidget *> m_inputs;
    QPushButton *m_incluir = nullptr;
    QPushButton *m_alterar = nullptr;
    QPushButton *m_excluir = nullptr;
    QPushButton *m_confirmar = nullptr;
    QPushButton *m_cancelar = nullptr;
    FieldChecks *m_checks = nullptr;
};
