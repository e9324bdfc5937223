#pragma once

#include "Expectations.h"

#include <QStringList>

namespace vantelo::test {

class RunningProgram;

// What differs between the running program and what the user expects, one
// line per problem; empty when the program holds what it should. Reads the
// personal database through a connection of its own and the windows by the
// controls' names. The boxes the program showed are taken (a failed action
// is a problem).
QStringList checkProgram(RunningProgram &running, const Expectations &expected);

} // namespace vantelo::test
