#pragma once

#include "SampleDatabase.h"
#include "SampleScale.h"

#include <QString>

// The sample municipality, laid out as the accounting product installs it in local mode:
//   <folder>/                      the program's folder: VESKA.INI, the program and the
//                                  embedded engine's settings folder firebird/
//   <folder>/VESKA_8/Cidades/SANTA_CLARA/ARQ<year>/
//                                  VESKA<year>.FDB and KOVALPARAM.INI
//   <folder>/VESKA_8/Cidades/SANTA_CLARA/ARQ<year - 1>/
//                                  VESKA<year - 1>.FDB, the year before, all months closed
//   <folder>/VESKA_8/QUIMEL/TCE_PCASP.FDB
//                                  the national chart's expense categories
//   <folder>/PAD/, <folder>/PAD_ANT/
//                                  the output and previous-year folders of the PAD run;
//                                  PAD_ANT/ holds the previous year's December files of entity 1
// A build whose schema, scripts and scale are those of the last build is kept as it is.
class SampleMunicipality
{
public:
    SampleMunicipality(const QString &folder, const QString &schemaScript,
                       const QString &demoFolder);

    // What to do with a sample that an earlier builder, or another scale, built: the edits made
    // in it go with it when it is replaced.
    enum class OlderBuild { Replace, Keep };
    enum class Result { Built, UpToDate, OlderKept };

    // Builds the sample unless an identical build stands; true when it built.
    bool build(const SampleScale &scale)
    {
        return build(scale, OlderBuild::Replace) == Result::Built;
    }
    Result build(const SampleScale &scale, OlderBuild older);
    // Hard-links (or copies) the program into the folder, where it reads its VESKA.INI, and links
    // the embedded engine's folder that stands beside the program.
    bool placeProgram(const QString &programFile) const;

    QString dataFolder() const;
    QString yearFolder(const QString &year) const;
    QString databasePath(const QString &year) const;
    QString pcaspPath() const;
    QString previousYearFolder() const;

private:
    // Builds the year's database (the scripts' year less yearsBack) with its fiscal rows.
    void buildAnew(const SampleScale &scale, const QString &stamp);
    QString createYear(const SampleScale &scale, int yearsBack) const;
    void createPcasp() const;
    QString pcaspSchemaScript() const;
    QString buildStamp(const SampleScale &scale) const;
    bool isBuilt(const QString &stamp) const;
    void removeOldBuild() const;
    void placeEngineFolder(const QString &programFolder) const;
    void writeVeskaIni(const QString &year) const;
    void writeKovalParamIni(const QString &year) const;
    QString stampFile() const;

    QString m_folder;
    QString m_schemaScript;
    QString m_demoFolder;
    SampleDatabase m_database;
};
