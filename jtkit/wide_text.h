// Text files in a wide Unicode form, known by their byte-order mark or by
// the zero bytes of their first line, and the start of a byte text file.
//
// The readers take a text file as bytes, UTF-8 or Latin-1; a file in UTF-16
// or UTF-32 would be read as nonsense (every other byte zero), so a reader's
// caller asks first what form a file's first bytes announce. A UTF-8 file
// may begin with a byte-order mark (some editors save one), which is no
// part of its text.
#ifndef JTKIT_WIDE_TEXT_H
#define JTKIT_WIDE_TEXT_H

#include <cstddef>
#include <cstdio>

// The bits of the wide form whose byte-order mark begins the n bytes at b:
// 32 for UTF-32 (FF FE 00 00 little-endian, 00 00 FE FF big-endian), 16 for
// UTF-16 (FF FE, FE FF), 0 for none (UTF-8's mark included). UTF-32LE's mark
// begins with UTF-16LE's and wins.
int wide_text_bits(const unsigned char* b, size_t n);

// The bits of the wide form of a text without a byte-order mark, from the
// zero bytes of its first line (the n bytes at b; the line ends at its first
// LF byte and the zero bytes right after it, the rest of a wide LF): 32 when
// every whole four-byte unit has its two high bytes zero (either order), 16
// when the zero bytes all stand at odd positions or all at even ones, else
// 0 (no zero byte, or no such pattern).
int unmarked_wide_bits(const unsigned char* b, size_t n);

// Sets fp, an open stream at its start, to the start of its text: after the
// UTF-8 byte-order mark if there is one, else at its start. The result is
// the bits of the stream's wide form (16 or 32, marked or known from the
// zero bytes of its first line; the stream's position is then open), 0 for
// byte text, -1 when the stream cannot be set back. A stream that cannot be
// sought (a pipe) is looked at only as far as one byte when it cannot begin
// a mark or a wide character (FF, FE, EF or 00); so a pipe of UTF-16LE
// without a mark passes for byte text.
int text_file_start(FILE* fp);

// text_file_start for the file named name, reporting what refuses it with
// code 2 (ERR_DATA): "%s is UTF-16 text; save it as UTF-8", "%s is UTF-32
// text; save it as UTF-8", or "Error reading file %s" (name for %s). 1 when
// fp stands at the start of its byte text, else 0.
short start_text_file(FILE* fp, const char* name);

#endif  // JTKIT_WIDE_TEXT_H
