#include "WaitFormText.h"

#include "shell/TfrmAguardeVista.h"

#include <QDeadlineTimer>
#include <QLabel>

#include <optional>

namespace {

// The window handles its events while the write waits, so the waiting write can be seen a
// moment before the form that tells it shows: the form is looked for this long before the test
// goes on without it.
constexpr int formShowsWithinMilliseconds = 3000;

} // namespace

WaitFormText::WaitFormText(const WaitingWriteWatch &watch, std::function<void()> then)
    : m_duringTheWait(watch, [this, then = std::move(then),
                              deadline = std::optional<QDeadlineTimer>()]() mutable {
        if (!deadline)
            deadline = QDeadlineTimer(formShowsWithinMilliseconds);
        const bool shown = frmAguardeVista && frmAguardeVista->isVisible()
                           && !frmAguardeVista->Lmens1()->text().isEmpty();
        if (!shown && !deadline->hasExpired())
            return false;
        if (shown)
            m_text = frmAguardeVista->Lmens1()->text();
        if (then)
            then();
        return true;
    })
{ }
