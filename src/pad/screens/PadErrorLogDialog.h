#pragma once

#include <QDialog>
#include <QHash>

#include <memory>

class ClientDataSet;
class DataSetTableModel;
class QTableView;

// The findings of a PAD run, shown before the program ends: a read-only grid over the error
// log and "Imprimir Erros", which prints it. The log is not owned; the grid moves its cursor.
class PadErrorLogDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PadErrorLogDialog(ClientDataSet &log, QWidget *parent = nullptr);
    ~PadErrorLogDialog() override;

    // Prints the log through the house print routine (preview first), grouped by file and
    // ordered by key, under the title of the PAD's log file.
    static void imprimeErros(ClientDataSet &log);
    // The same under another title, each column headed by its grid's title where headings names
    // its field (a field not named is headed by its name).
    static void imprimeErros(ClientDataSet &log, const QString &title,
                             const QHash<QString, QString> &headings = {});

private:
    ClientDataSet &m_log;
    std::unique_ptr<DataSetTableModel> m_model;
    QTableView *DBGridLog = nullptr;
};
