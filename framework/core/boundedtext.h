// Text into fixed-size buffers: bounded formatting and bounded copying, always terminated.
#pragma once

#include <cstddef>

#if defined(__GNUC__)
#define QN_PRINTF_FORMAT(f, a) __attribute__((format(printf, f, a)))
#else
#define QN_PRINTF_FORMAT(f, a)
#endif

// Prints into buffer, which holds maxLength + 1 bytes; longer output is cut after maxLength
// characters. Returns the number of characters written, or -1 when the output was cut.
int boundedFormat(char* buffer, size_t maxLength, const char* format, ...) QN_PRINTF_FORMAT(3, 4);

// Copies at most maxLength characters, zero-fills the rest of them and writes a zero at
// position maxLength, so buffer must hold maxLength + 1 bytes.
void boundedCopy(char* buffer, const char* source, size_t maxLength);

// Appends source to the text in buffer, the whole cut to maxLength characters.
void boundedAppend(char* buffer, const char* source, size_t maxLength);
