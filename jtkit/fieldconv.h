// The conversions and checks of the form fields, without any window.
//
// A form field shows its member as text, stores a text back into its member
// and tells whether a text is acceptable. The field classes of the toolkit's
// GUI half do exactly what these functions do with the text of their
// control; texts are bytes (UTF-8 from the controls). Messages are whole
// texts of any length.
#ifndef JTKIT_FIELDCONV_H
#define JTKIT_FIELDCONV_H

#include <string>

// One character: shown as a one-character text ("" for 0); stored as the
// text's first byte (0 for an empty text).
std::string field_show_char(char c);
char field_read_char(const char* text);

// Yes/no flag: shown "Y" for non-zero, else "N"; stored 1 when the first
// character, upper-cased, is 'Y', else 0.
std::string field_show_yn(char c);
char field_read_yn(const char* text);
// False when the first character, upper-cased, is 'Y' or 'N'; else true with
// "Illegal character '%c' in Y/N field" in *message (the whole first
// character of a UTF-8 text; nothing between the quotes for an empty text).
bool field_yn_error(const char* text, std::string* message);

// Integers. The decimal conversion of the standard library (leading white
// space, optional sign, digits up to the first other character, 0 without
// digits), taken wide and saturated, never wrapped.
long field_parse_long(const char* text);
std::string field_show_int(long v);
// Limits: both 0 means -32767 to 32767.
void field_int_limits(short& lolim, short& hilim);
// False when lolim <= value <= hilim; else true with
// "Value %d is out of range (%d - %d)". The range is tested on the wide
// value, before any narrowing to 16 bits.
bool field_int_error(const char* text, short lolim, short hilim, std::string* message);
// The value narrowed to 16 bits, saturating (a checked text is in range).
short field_read_short(const char* text);

// Doubles: shown with "%.5g"; stored as the standard floating conversion
// (0 without a number). Limits: both zero (either sign) means no limit.
double field_parse_double(const char* text);
std::string field_show_double(double v);
void field_double_limits(double& lolim, double& hilim);
// False when lolim <= value <= hilim; else true with
// "Value %f is out of range (%f - %f)" (also for a text that reads as NaN).
bool field_double_error(const char* text, double lolim, double hilim, std::string* message);

// Character buffer of len + 1 bytes: keeps at most len bytes of the text
// (never splitting a UTF-8 character), zero-fills up to len and puts a zero
// at position len.
void field_read_buffer(char* buffer, short len, const char* text);

#endif  // JTKIT_FIELDCONV_H
