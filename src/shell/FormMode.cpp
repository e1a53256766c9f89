#include "FormMode.h"

#include "FormControl.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

namespace {

using Kind = FormControl::Kind;

const QColor lightGrey(232, 232, 232);

void setInputColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
}

QColor windowColour()
{
    return QApplication::palette().color(QPalette::Base);
}

void setReadOnly(QWidget *widget, bool readOnly)
{
    auto *combo = qobject_cast<QComboBox *>(widget);
    if (combo && combo->lineEdit())
        combo->lineEdit()->setReadOnly(readOnly);
}

void disableGrey(QWidget *widget)
{
    widget->setEnabled(false);
    setInputColour(widget, lightGrey);
}

void enableWindowColour(QWidget *widget)
{
    widget->setEnabled(true);
    setInputColour(widget, windowColour());
}

bool upperNameIn(const QWidget *widget, const QStringList &names)
{
    return names.contains(widget->objectName().toUpper());
}

bool isExactlyOkOrCancel(const QWidget *widget)
{
    const QString name = widget->objectName();
    return name == QLatin1String("btnOK") || name == QLatin1String("btncancelar");
}

const QStringList &browseBitBtnNames()
{
    static const QStringList names {QStringLiteral("BTNOK"),     QStringLiteral("BTNCANCELAR"),
                                    QStringLiteral("BTNPASTA"),  QStringLiteral("BTNPASTA1"),
                                    QStringLiteral("BTNPASTA2"), QStringLiteral("BTNPASTA3")};
    return names;
}

const QStringList &editBitBtnNames()
{
    static const QStringList names
            = browseBitBtnNames() + QStringList {QStringLiteral("BTNCANCEL")};
    return names;
}

const QStringList &editRzBitBtnNames()
{
    static const QStringList names {
            QStringLiteral("BTNOK"),    QStringLiteral("BTAUX"),       QStringLiteral("BTNCANCEL"),
            QStringLiteral("BTNPESQ1"), QStringLiteral("BTNPESQ2"),    QStringLiteral("BTNPESQ3"),
            QStringLiteral("BTNPESQ4"), QStringLiteral("BTNPESQ5"),    QStringLiteral("BTNPESQ6"),
            QStringLiteral("BTNPESQ7"), QStringLiteral("BTNENTIDADE"), QStringLiteral("SPGRUPO")};
    return names;
}

void browseDataComboBox(QWidget *widget, int tag)
{
    disableGrey(widget);
    setReadOnly(widget, true);
    if (tag == 66)
        enableWindowColour(widget);
    // A later pass over the data-aware combo boxes disables them again, Tag 66 included.
    widget->setEnabled(false);
}

void browseComboBox(QWidget *widget, int tag)
{
    if (tag != 99)
        disableGrey(widget);
    if (tag == 66)
        enableWindowColour(widget);
}

void browseControl(QWidget *widget)
{
    const int tag = FormControl::tagOf(widget);
    switch (FormControl::kindOf(widget)) {
    case Kind::TDBEdit:
    case Kind::TDBMemo:
        disableGrey(widget);
        break;
    case Kind::TDBComboBox:
        browseDataComboBox(widget, tag);
        break;
    case Kind::TSpeedButton:
        if (tag == 99)
            widget->setEnabled(true);
        break;
    case Kind::TMemo:
    case Kind::TMaskEdit:
    case Kind::TEdit:
        disableGrey(widget);
        widget->update();
        break;
    case Kind::TComboBox:
        browseComboBox(widget, tag);
        break;
    case Kind::TCheckBox:
        widget->setEnabled(false);
        break;
    case Kind::TBitBtn:
        widget->setEnabled(!upperNameIn(widget, browseBitBtnNames()));
        break;
    case Kind::TRzBitBtn:
        widget->setEnabled(tag != 66 && tag != 55);
        break;
    case Kind::TButton:
        widget->setEnabled(!isExactlyOkOrCancel(widget));
        break;
    case Kind::Other:
        break;
    }
}

void editRzBitBtn(QWidget *widget, int tag)
{
    if (tag != 2)
        widget->setEnabled(upperNameIn(widget, editRzBitBtnNames()));
    if (tag == 3 || tag == 66)
        widget->setEnabled(true);
}

void editComboBox(QWidget *widget, int tag)
{
    if (tag == 66)
        disableGrey(widget);
    else if (tag != 99)
        enableWindowColour(widget);
}

void editControl(QWidget *widget)
{
    const int tag = FormControl::tagOf(widget);
    switch (FormControl::kindOf(widget)) {
    case Kind::TDBEdit:
    case Kind::TDBMemo:
    case Kind::TMemo:
    case Kind::TMaskEdit:
    case Kind::TEdit:
        enableWindowColour(widget);
        break;
    case Kind::TDBComboBox:
        enableWindowColour(widget);
        setReadOnly(widget, false);
        break;
    case Kind::TComboBox:
        editComboBox(widget, tag);
        break;
    case Kind::TCheckBox:
    case Kind::TSpeedButton:
        widget->setEnabled(true);
        break;
    case Kind::TBitBtn:
        widget->setEnabled(upperNameIn(widget, editBitBtnNames()));
        break;
    case Kind::TRzBitBtn:
        editRzBitBtn(widget, tag);
        break;
    case Kind::TButton:
        widget->setEnabled(isExactlyOkOrCancel(widget));
        break;
    case Kind::Other:
        break;
    }
}

} // namespace

void DesabilitaCampos(QWidget *Form)
{
    for (QWidget *widget : Form->findChildren<QWidget *>())
        browseControl(widget);
}

void HabilitaCampos(QWidget *Form)
{
    for (QWidget *widget : Form->findChildren<QWidget *>())
        editControl(widget);
}
