#include "FormControl.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <array>
#include <utility>

namespace {

const char *const vclClassProperty = "vclClass";
const char *const tagProperty = "Tag";

bool isPartOfCompositeControl(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    return qobject_cast<const QComboBox *>(parent)
           || qobject_cast<const QAbstractSpinBox *>(parent);
}

} // namespace

FormControl::Kind FormControl::kindOf(const QWidget *widget)
{
    const QVariant vclClass = widget->property(vclClassProperty);
    if (vclClass.isValid())
        return kindFromProperty(vclClass.toString());
    if (isPartOfCompositeControl(widget))
        return Kind::Other;
    return kindFromClass(widget);
}

int FormControl::tagOf(const QWidget *widget)
{
    return widget->property(tagProperty).toInt();
}

FormControl::Kind FormControl::kindFromProperty(const QString &vclClass)
{
    static const std::array<std::pair<const char *, Kind>, 12> names {{
            {"TDBEdit", Kind::TDBEdit},
            {"TDBComboBox", Kind::TDBComboBox},
            {"TDBMemo", Kind::TDBMemo},
            {"TMemo", Kind::TMemo},
            {"TMaskEdit", Kind::TMaskEdit},
            {"TEdit", Kind::TEdit},
            {"TComboBox", Kind::TComboBox},
            {"TCheckBox", Kind::TCheckBox},
            {"TSpeedButton", Kind::TSpeedButton},
            {"TBitBtn", Kind::TBitBtn},
            {"TRzBitBtn", Kind::TRzBitBtn},
            {"TButton", Kind::TButton},
    }};
    for (const auto &[name, kind] : names) {
        if (vclClass == QLatin1String(name))
            return kind;
    }
    return Kind::Other;
}

FormControl::Kind FormControl::kindFromClass(const QWidget *widget)
{
    const QByteArray className(widget->metaObject()->className());
    if (className == "QLineEdit") {
        return static_cast<const QLineEdit *>(widget)->inputMask().isEmpty() ? Kind::TEdit
                                                                             : Kind::TMaskEdit;
    }
    if (className == "QPlainTextEdit" || className == "QTextEdit")
        return Kind::TMemo;
    if (className == "QComboBox")
        return Kind::TComboBox;
    if (className == "QCheckBox")
        return Kind::TCheckBox;
    if (className == "QToolButton")
        return Kind::TSpeedButton;
    if (className == "QPushButton")
        return Kind::TButton;
    return Kind::Other;
}
