#pragma once

#include <QDate>
#include <QWidget>

#include <functional>

class AnexoModulo;
class FieldChecks;
class Connection;
class QLabel;
class QLineEdit;
class QPushButton;
class TEvDateEdit;

// The entity and period of a report screen: the entity number (digits only) with its picker
// "..." and its name, and the dates "De:" and "Até:" with their calendar buttons. Leaving the
// number looks the entity up; an unknown number opens the picker. The name shows whole under the
// number, on a second line when long, so that the dates keep their width in any dialog.
class AnexoFiltro : public QWidget
{
    Q_OBJECT

public:
    AnexoFiltro(Connection &Conexao, QWidget *parent = nullptr);

    QLineEdit *edEmpresa;
    QPushButton *btnEntidade;
    QLabel *lblNome;
    TEvDateEdit *dtIni;
    TEvDateEdit *dtFim;

    // Ends what the user is still typing, as leaving the controls would: looks up a number
    // typed since the last lookup (the header then matches the number printed) and completes a
    // half-typed date. Called before a print, which a shortcut may start from inside an edit.
    void finishEditing();
    // Hands the entity, its header and the period to a report module, after finishEditing().
    // False, once the user has been told why, when the module refuses the period: nothing may
    // be read for it.
    bool aplica(AnexoModulo &modulo);
    // The checks of the period that the screen's action (its print button or list) makes before
    // it hands the period to the module of the moment.
    void declareChecks(QWidget &action, std::function<const AnexoModulo &()> modulo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *entityGroup();
    QWidget *periodGroup();
    TEvDateEdit *dateEdit(const QString &name, QWidget *parent);
    void mostraNome(const QString &nome);
    void btnEntidadeClick();
    void edEmpresaExit();
    bool buscaEntidade();
    bool edEmpresaKeyDown(int key);

    Connection &m_conexao;
    FieldChecks *m_checks = nullptr;
    // The number the header fields were last looked up for.
    QString m_entidadeLida;
    QString m_nomeEnt;
    QString m_cgcEnt;
    QString m_enderecoEnt;
};
