#pragma once

// The process's peak resident memory so far, in mebibytes.
double peakResidentMebibytes();
