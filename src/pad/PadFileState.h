#pragma once

// The state of a file's status row. The values are the row's state images, the codes the status
// list and the decree file's finding use.
enum class PadFileState {
    // "Dados incorretos no arquivo": a finished file with a finding (the decree file).
    Incorrect = 0,
    // "Gerado com Sucesso": finished, its statement returned rows.
    Written = 1,
    // "Sendo Preenchido": being written.
    Filling = 2,
    // "Nenhuma Informação Encontrada": finished without rows.
    NoRecords = 3,
};
