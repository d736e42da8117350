// Text files in a wide Unicode form, known by their byte-order mark.
//
// The readers take a text file as bytes, UTF-8 or Latin-1; a file in UTF-16
// or UTF-32 would be read as nonsense (every other byte zero), so a reader's
// caller asks first what form a file's first bytes announce.
#ifndef JTKIT_WIDE_TEXT_H
#define JTKIT_WIDE_TEXT_H

#include <cstddef>
#include <cstdio>

// The bits of the wide form whose byte-order mark begins the n bytes at b:
// 32 for UTF-32 (FF FE 00 00 little-endian, 00 00 FE FF big-endian), 16 for
// UTF-16 (FF FE, FE FF), 0 for none (UTF-8's mark included). UTF-32LE's mark
// begins with UTF-16LE's and wins.
int wide_text_bits(const unsigned char* b, size_t n);

// The same for the first bytes of fp, an open stream at its start, which it
// leaves at its start where it can; -1 when the stream holds no mark but,
// once looked at, cannot be put back there. Only a stream whose first byte
// may begin a mark (FF, FE or 00) is read further and set back, so a pipe of
// ordinary text is never sought.
int wide_text_bits(FILE* fp);

#endif  // JTKIT_WIDE_TEXT_H
