#pragma once

class PadRunController;

// Registers the writers of the last item of the file list: the journal TCE_4111, then the
// supplementary register CADASTRO, then the read-me file LEIAME with the notes CADASTRO ended on.
class JournalWriters
{
public:
    static void registerIn(PadRunController &controller);
};
