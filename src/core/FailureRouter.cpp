#include "core/FailureRouter.h"

#include <cstdio>

namespace Core {

void FailureRouter::report(const QString &message) const
{
    if (!m_handler) {
        std::fprintf(stderr, "Kestrivane: %s\n", qUtf8Printable(message));
        return;
    }
    try {
        m_handler(message);
    } catch (...) {
        // The handler records failures itself; one it meets while recording is
        // dropped rather than handled again.
        std::fprintf(stderr, "Kestrivane: %s\n", qUtf8Printable(message));
    }
}

} // namespace Core
