#pragma once

#include "reports/screens/AnexoDialogsLC101.h"

#include <QWidget>

class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The LC 101 menu: the RREO and RGF annexes in two lists; a click on a row opens the row's
// options dialog modally, destroys it when it closes and ticks the row.
class TFrmAnexosLC101 : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmAnexosLC101(AnexoDialogsLC101 dialogs, QWidget *parent = nullptr);
    ~TFrmAnexosLC101() override;

    QTabWidget *PageControl = nullptr;
    QTreeWidget *LstRREO = nullptr;
    QTreeWidget *LstRGF = nullptr;

private:
    struct Row
    {
        const char *anexo;
        const char *descricao;
        AnexoDialogsLC101::Form form;
    };

    QWidget *listTab(const QString &header, const QString &name, const QList<Row> &rows,
                     QTreeWidget *&list);
    void LstRREOClick(QTreeWidgetItem *item);
    void LstRGFClick(QTreeWidgetItem *item);
    void openRow(QTreeWidget *list, QTreeWidgetItem *item, const QList<Row> &rows);

    static const QList<Row> rreoRows;
    static const QList<Row> rgfRows;
    AnexoDialogsLC101 m_dialogs;
};

extern TFrmAnexosLC101 *FrmAnexosLC101;
