#pragma once

// The state of a file's status row in an export's status list. The values are the row's state
// images: "Dados incorretos no arquivo", "Gerado com Sucesso", "Sendo Preenchido", "Nenhuma
// Informação Encontrada" and "Com Erro".
enum class ExportFileState {
    // Finished with a finding about its data.
    Incorrect = 0,
    // Finished, its statement returned rows.
    Written = 1,
    // Being written.
    Filling = 2,
    // Finished without rows.
    NoRecords = 3,
    // Could not be finished: nothing was put under the file's name, an older file of that name
    // stays as it was.
    Failed = 4,
};
