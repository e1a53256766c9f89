#include "TenderFilesHarness.h"
