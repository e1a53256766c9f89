/*
 * Reads the process's maximum resident set size through getrusage.
 */
#include "PeakMemory.h"

#include <sys/resource.h>

double peakResidentMebibytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports kibibytes.
    return double(usage.ru_maxrss) / 1024.0;
}
