#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <optional>
#include <type_traits>

// The stores a user starts from a screen that write rows of the shared database: rows another
// workstation may hold open, so that the store waits for them a bounded time and may end in the
// "Erro" box naming the record. The control that starts one is bound to it here: the program's
// list of such stores is this enumeration, and a control starts one only through its binding.
class StoreAction
{
public:
    enum Kind {
        Parameters,
        UnitsOfMeasure,
        CodeListDelete,
        TenderRelease,
        ContractRelease,
        KindCount
    };

    // The store's short name, as a control's binding knows it.
    static QString name(Kind kind);
    static std::optional<Kind> named(const QString &name);

    // Binds the control's signal to the work; the control carries the store's name (property
    // "gravacao").
    template<typename Control, typename Signal, typename Work>
    static QMetaObject::Connection bind(Control *control, Signal signal, QObject *context,
                                        Kind kind, Work work)
    {
        mark(*control, kind);
        return QObject::connect(control, signal, context, std::move(work));
    }
    // The store the control is bound to, if any.
    static std::optional<Kind> of(const QObject &control);

private:
    static void mark(QObject &control, Kind kind);
};
