#include "platform/FileSpace.h"

#include <fcntl.h>

namespace Platform {

bool ReleaseFileRange(int handle, qint64 offset, qint64 length)
{
    return fallocate(handle, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, off_t(offset), off_t(length)) == 0;
}

} // namespace Platform
