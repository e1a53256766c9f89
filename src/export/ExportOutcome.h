#pragma once

// How an export run that was not stopped ended, and the one message that tells the user.
enum class ExportOutcome { FindingsLogged, Exported, NothingExported };

namespace ExportOutcomeMessage {

// The outcome of a run: findings first, then whether any file had records.
ExportOutcome of(bool findingsLogged, bool exported);
void show(ExportOutcome outcome);

} // namespace ExportOutcomeMessage
