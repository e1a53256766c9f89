#pragma once

#include "SampleScale.h"

#include <memory>

class Connection;

// A connection to a new sample municipality of the demo, built at the scale in a new temporary
// folder.
namespace SampleConnection {

std::unique_ptr<Connection> open(const SampleScale &scale);

} // namespace SampleConnection
