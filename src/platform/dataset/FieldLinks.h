#pragma once

#include <QObject>
#include <QString>

#include <vector>

class ClientDataSet;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Ties input widgets to the fields of a client dataset the way data-aware controls do.
// showRecord() shows the values of the current record (or of the record being edited). What
// the user types or picks goes into the field at once, the record being put in edit first when
// the dataset is browsing; an emptied control makes the field null, and the controls of lookup
// fields keyed by that field show their new value. A line edit over a string field takes at
// most the field's width, one over an integer field only digits; a memo keeps its lines in the
// field with CR LF ends and is cut to the field's width. Neither the dataset nor the widgets
// are owned; the links live as long as their parent.
class FieldLinks : public QObject
{
    Q_OBJECT

public:
    explicit FieldLinks(ClientDataSet &dataSet, QObject *parent = nullptr);

    void link(QLineEdit *edit, const QString &fieldName);
    void link(QPlainTextEdit *memo, const QString &fieldName);
    // The combo box's items are the values the field may take.
    void link(QComboBox *combo, const QString &fieldName);

    // Shows the current record in every linked control; empty when there is none.
    void showRecord();
    void showField(const QString &fieldName);
    // Shows the lookup fields whose key includes the field, after it changed.
    void showLookupsKeyedBy(const QString &fieldName);

private:
    struct Link
    {
        QWidget *widget;
        QString fieldName;
    };

    void store(const QString &fieldName, const QString &text);
    void storeMemo(QPlainTextEdit *memo, const QString &fieldName);
    void show(const Link &link);
    void limitInput(QLineEdit *edit, const QString &fieldName) const;
    QString fieldText(const QString &fieldName) const;
    int fieldSize(const QString &fieldName) const;

    ClientDataSet &m_dataSet;
    std::vector<Link> m_links;
    // Set while the controls are filled, so that filling them stores nothing.
    bool m_showing = false;
};
