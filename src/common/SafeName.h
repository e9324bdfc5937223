#pragma once

#include <QString>

namespace vantelo {

// A name the user typed that becomes a file or folder name inside one of the
// program's folders (a profile, a menu, a history file, a recipe): it must
// not be blank, "." or "..", nor hold "/", "\" or a control character, so it
// can never reach a file outside that folder.
bool isSafeFileName(const QString &name);

} // namespace vantelo
