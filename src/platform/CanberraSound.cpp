#include "platform/CanberraSound.h"

#include <canberra.h>

namespace Platform {

CanberraSound::CanberraSound()
{
    if (ca_context_create(&m_context) != CA_SUCCESS)
        m_context = nullptr;
}

CanberraSound::~CanberraSound()
{
    if (m_context)
        ca_context_destroy(m_context);
}

bool CanberraSound::beep()
{
    return m_context && ca_context_play(m_context, 0, CA_PROP_EVENT_ID, "bell", nullptr) == CA_SUCCESS;
}

} // namespace Platform
