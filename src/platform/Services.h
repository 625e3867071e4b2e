#pragma once

#include <memory>

#include "platform/DataProtection.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"

namespace Platform {

// The system services the program uses, chosen in one place.
struct Services
{
    std::unique_ptr<Shell> shell;
    std::unique_ptr<Dialogs> dialogs;
    std::unique_ptr<DataProtection> protection;
};

Services createServices();

} // namespace Platform
