#pragma once

namespace Platform {

// Event sounds of the desktop.
class Sound
{
public:
    virtual ~Sound() = default;
    // The default system sound. False when it could not be played.
    virtual bool beep() = 0;
};

} // namespace Platform
