#pragma once

#include <QString>

namespace vantelo {

// What a definition or log row is: an exercise ("upr") or a body
// measurement ("mer"), as the desc1 column spells it.
enum class ActivityKind { Exercise, Measurement };

inline QString kindCode(ActivityKind kind)
{
    return kind == ActivityKind::Exercise ? QStringLiteral("upr") : QStringLiteral("mer");
}

} // namespace vantelo
