#pragma once

#include <QString>

class QWidget;

// How the form-mode routines (DesabilitaCampos, HabilitaCampos) see a widget: the kind of
// control it stands for and its tag.
//
// Kind: the dynamic property "vclClass" when set (one of the names of Kind below, e.g.
// "TDBEdit" for an edit bound to a dataset field, "TBitBtn" for a push button with a glyph,
// "TRzBitBtn" for a button of the styled button set); otherwise taken from the exact Qt class:
//     QLineEdit -> TEdit, or TMaskEdit when it has an input mask
//     QPlainTextEdit, QTextEdit -> TMemo
//     QComboBox -> TComboBox
//     QCheckBox -> TCheckBox
//     QToolButton -> TSpeedButton
//     QPushButton -> TButton
// Subclasses (the date and number edits of the control library among them), the parts inside a
// combo box or a spin box, and every other widget are Kind::Other: the routines leave them
// alone.
//
// Tag: the dynamic int property "Tag", 0 when not set. Tag 99 marks controls that keep their
// look (the side-bar buttons), 66, 55, 3 and 2 are read by the form-mode rules.
class FormControl
{
public:
    enum class Kind {
        Other,
        TDBEdit,
        TDBComboBox,
        TDBMemo,
        TMemo,
        TMaskEdit,
        TEdit,
        TComboBox,
        TCheckBox,
        TSpeedButton,
        TBitBtn,
        TRzBitBtn,
        TButton,
    };

    static Kind kindOf(const QWidget *widget);
    static int tagOf(const QWidget *widget);

private:
    static Kind kindFromProperty(const QString &vclClass);
    static Kind kindFromClass(const QWidget *widget);
};
