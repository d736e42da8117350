// Text bytes into windows: to_wx shows what the bytes-to-text rule gives.
#include <gtest/gtest.h>

#include <string>

#include "jtitems.h"
#include "wxstr.h"

namespace {

TEST(WxStr, ToWxAgreesWithTheBytesToTextRule) {
  for (const std::string bytes : {"", "plain", "Gen\xC3\xA8ve", "Z\xFCrich", "\xC3\xA8 and \xE8", "\xC3",
                                  "\xED\xA0\x80", "\xF4\x8F\xBF\xBF", "\xEF\xBF\xBE"}) {
    EXPECT_EQ(text_as_utf8(bytes), from_wx(to_wx(bytes))) << bytes;
  }
  EXPECT_TRUE(to_wx(static_cast<const char*>(nullptr)).empty());
}

}  // namespace
