#include "ExpenditureWriters.h"

#include "EmpenhoFile.h"
#include "LiquidacFile.h"
#include "PagamentFile.h"

#include "pad/PadErrorLog.h"
#include "pad/PadFileFrame.h"
#include "pad/PadRunController.h"
#include "pad/PadRunState.h"

namespace {

PadFindingSink errorLogOf(const ExpenditureWriters::Parts &parts)
{
    return [&state = parts.state, &log = parts.errorLog](const PadFinding &finding) {
        if (PadErrorLog::GravaErroXML(log, finding.code, finding.type, finding.id, finding.error,
                                      finding.solution)) {
            state.TemErroXML = true;
        }
    };
}

} // namespace

void ExpenditureWriters::registerIn(PadRunController &controller, const Parts &parts)
{
    controller.setItemRun(PadItem::EMPENHO, [parts] {
        EmpenhoFile writer(ExpenditureSettings::fromRun(parts.state, parts.settings),
                           errorLogOf(parts));
        parts.frame.write(writer);
    });
    controller.setItemRun(PadItem::LIQUIDAC, [parts] {
        LiquidacFile writer(ExpenditureSettings::fromRun(parts.state, parts.settings),
                            errorLogOf(parts));
        parts.frame.write(writer);
    });
    controller.setItemRun(PadItem::PAGAMENT, [parts] {
        PagamentFile writer(ExpenditureSettings::fromRun(parts.state, parts.settings), parts.lookUp,
                            errorLogOf(parts));
        parts.frame.write(writer);
    });
}
