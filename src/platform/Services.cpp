#include "platform/Services.h"

#include "platform/LinuxShell.h"
#include "platform/SodiumDataProtection.h"
#include "platform/WidgetDialogs.h"

namespace Platform {

Services createServices()
{
    Services services;
    services.shell = std::make_unique<LinuxShell>();
    services.dialogs = std::make_unique<WidgetDialogs>();
    services.protection = std::make_unique<SodiumDataProtection>();
    return services;
}

} // namespace Platform
