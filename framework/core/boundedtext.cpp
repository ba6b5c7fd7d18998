// Text into fixed-size buffers: bounded formatting and bounded copying, always terminated.
#include "boundedtext.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

int boundedFormat(char* buffer, size_t maxLength, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // vsnprintf gets maxLength + 1 bytes and returns the length the whole output would have had;
    // with maxLength 4 and output "hello" it keeps "hell" and returns 5, so -1.
    int length = std::vsnprintf(buffer, maxLength + 1, format, args);
    va_end(args);
    // Terminates even when vsnprintf fails.
    buffer[maxLength] = 0;
    if (length < 0 || static_cast<size_t>(length) > maxLength)
        return -1;
    return length;
}

void boundedCopy(char* buffer, const char* source, size_t maxLength)
{
    std::strncpy(buffer, source, maxLength);
    buffer[maxLength] = 0;
}

void boundedAppend(char* buffer, const char* source, size_t maxLength)
{
    size_t used = std::strlen(buffer);
    // A buffer already holding maxLength characters stays unchanged.
    if (used < maxLength)
        boundedCopy(buffer + used, source, maxLength - used);
}
