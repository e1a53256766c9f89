#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <type_traits>

// The long actions a user starts from a screen: work that runs for seconds against the database
// while the window stays alive (it repaints and takes "Cancelar", Esc and its close button). The
// control that starts one is bound to it here, and the action runs through run(): the program's
// list of long actions is this enumeration, and a control starts one only through its binding.
class LongAction
{
public:
    enum Kind {
        PadRun,
        LicitaconRun,
        ReportPreview,
        PreviousYearMovements,
        AccountingSequence,
        SentList,
        AuxiliaryFilesLoad,
        PreviousYearFilesLoad,
        ReportPrint,
        ReportExport,
        KindCount
    };

    // The action's short name, as a control's binding and a log know it.
    static QString name(Kind kind);
    static std::optional<Kind> named(const QString &name);
    // Whether the action reads or writes the database; the others work on what a screen holds
    // (a laid-out report saved to a file).
    static bool usesDatabase(Kind kind);

    // Binds the control's signal to the work, run as the action with the signal's arguments when
    // it takes them; the control carries the action's name (property "acaoLonga").
    template<typename Control, typename Signal, typename Work>
    static QMetaObject::Connection bind(Control *control, Signal signal, QObject *context,
                                        Kind kind, Work work)
    {
        mark(*control, kind);
        return QObject::connect(
                control, signal, context, [kind, work = std::move(work)](auto &&...arguments) {
                    run(kind, [&] {
                        if constexpr (std::is_invocable_v<const Work &, decltype(arguments)...>)
                            work(arguments...);
                        else
                            work();
                    });
                });
    }
    // The action the control is bound to, if any.
    static std::optional<Kind> of(const QObject &control);

    // Runs the work as the action, telling the watcher (if one is set) when it starts and ends.
    static void run(Kind kind, const std::function<void()> &work);

    // Told of every long action's start (true) and end (false), on the window's thread: what
    // measures the window while the actions run.
    using Watcher = std::function<void(Kind kind, bool started)>;
    static void setWatcher(Watcher watcher);

private:
    static void mark(QObject &control, Kind kind);
};
