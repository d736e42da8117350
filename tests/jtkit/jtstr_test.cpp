/*
 * Tests a string class that tells a null text from an empty one and can store itself in a binary
 * file. The stored form is a two-byte count, low byte first, that includes the terminating zero,
 * followed by the text and that zero; a count of 0 means null. Two helpers turn strings into bytes
 * and back through temporary files. The later tests cover copying, self-assignment and handing
 * over a text without copying.
 */
#include "jtstr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The stored bytes of s.
std::string stored(const jtstring& s) {
  FILE* f = std::tmpfile();
  EXPECT_EQ(1, s.save(f));
  // Saving began at the start of the file, so the position is the number of bytes written.
  long n = std::ftell(f);
  std::rewind(f);
  std::string bytes(static_cast<size_t>(n), '\0');
  EXPECT_EQ(static_cast<size_t>(n), std::fread(&bytes[0], 1, bytes.size(), f));
  std::fclose(f);
  return bytes;
}

// Loads s from the given bytes; the result of load.
short load_from(jtstring& s, const std::string& bytes) {
  FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  // C requires repositioning between writing and reading the same stream, and load must begin at
  // the first byte.
  std::rewind(f);
  short r = s.load(f);
  std::fclose(f);
  return r;
}

TEST(JtString, StoredForm) {
  struct Case {
    const char* text;
    // Explicit lengths keep the embedded zeros. The literals are split because "\x00abc" would be
    // read as one long hex escape.
    std::string bytes;
  } cases[] = {
      {"abc", std::string("\x04\x00" "abc\x00", 6)},
      {"", std::string("\x01\x00\x00", 3)},
      {nullptr, std::string("\x00\x00", 2)},
  };
  for (const auto& c : cases) {
    jtstring s;
    s = c.text;
    EXPECT_EQ(c.bytes, stored(s));
    // Starts with other text, so a load that changed nothing would be noticed.
    jtstring back("junk");
    EXPECT_EQ(1, load_from(back, c.bytes));
    if (c.text) {
      ASSERT_EQ(0, back.is_null());
      EXPECT_STREQ(c.text, back);
    } else {
      EXPECT_EQ(1, back.is_null());
    }
  }
}

TEST(JtString, LoadRefusesDamagedBlocks) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"at end of file", ""},
      {"half a count", std::string("\x04", 1)},
      {"short text", std::string("\x04\x00" "ab", 4)},
      {"no terminating zero", std::string("\x03\x00" "abc", 5)},
  };
  for (const auto& c : cases) {
    jtstring s("old");
    EXPECT_EQ(0, load_from(s, c.bytes)) << c.what;
    // A failed load doesn't keep "old"; the string ends up null.
    EXPECT_EQ(1, s.is_null()) << c.what;
  }
}

TEST(JtString, SaveRefusesTextTooLongForTheCount) {
  // The largest two-byte count is 65535, so the longest text that can be stored has 65534
  // characters plus its zero.
  std::string big(65535, 'a');  // 65536 bytes with its zero
  jtstring s(big.c_str());
  FILE* f = std::tmpfile();
  EXPECT_EQ(0, s.save(f));
  std::fclose(f);
  std::string fits(65534, 'a');
  jtstring t(fits.c_str());
  jtstring back;
  EXPECT_EQ(1, load_from(back, stored(t)));
  EXPECT_EQ(fits, std::string(back));
}

TEST(JtString, AssignmentAndCopies) {
  jtstring a("abc");
  jtstring b(a);
  EXPECT_NE(static_cast<char*>(a), static_cast<char*>(b));  // deep copy
  EXPECT_STREQ("abc", b);
  EXPECT_EQ(1, b.assign(static_cast<const char*>(nullptr)));
  EXPECT_EQ(1, b.is_null());
  jtstring n;
  a = n;
  EXPECT_EQ(1, a.is_null());
  EXPECT_EQ(1, a.assign(n));
}

TEST(JtString, AssigningItsOwnTextIsSafe) {
  jtstring a("same text");
  // The source is the string's own buffer. Freeing the old text before copying would read released
  // memory.
  a = static_cast<const char*>(a);
  EXPECT_STREQ("same text", a);
  a = a;
  EXPECT_STREQ("same text", a);
  EXPECT_EQ(1, a.assign(a));
  EXPECT_STREQ("same text", a);
}

TEST(JtString, MoveAndFree) {
  jtstring a("x"), b("source");
  char* text = b;
  a.move(b);
  // The pointer itself changes hands, so the address stays the same and b is left null.
  EXPECT_EQ(text, static_cast<char*>(a));
  EXPECT_EQ(1, b.is_null());
  jtstring empty;
  // Moving from a null string makes the target null and doesn't leave the old text in place.
  a.move(empty);
  EXPECT_EQ(1, a.is_null());
  jtstring c("c");
  c.strfree();
  EXPECT_EQ(1, c.is_null());
  jtstring d("d");
  d[0] = 'e';
  EXPECT_STREQ("e", d);
}

}  // namespace
