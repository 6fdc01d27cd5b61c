/*
 * Takes a record through encodeRecord and decodeRecord, with a short input and a character that
 * does not fit.
 */
#include "platform/os/record_codec.h"

#include <gtest/gtest.h>

namespace teskal::os {
namespace {

// Ten char32_t without padding, so ten bytes, with clave starting at byte 6.
struct Rec {
  char32_t nombre[6];
  char32_t clave[4];
};

TEST(RecordCodec, OneBytePerCharacter) {
  Rec r;
  std::u32string n = U"Año ¿?", c = U"ñÑ¡1";
  std::copy(n.begin(), n.end(), r.nombre);
  std::copy(c.begin(), c.end(), r.clave);
  auto bytes = encodeRecord(r);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 10u);
  // The literal is split before the last 1, which \xA1 would otherwise absorb as a hex digit.
  EXPECT_EQ(*bytes,
            "A\xF1o \xBF?\xF1\xD1\xA1"
            "1");
  Rec back;
  decodeRecord(*bytes, back);
  EXPECT_EQ(std::u32string(back.nombre, 6), n);
  EXPECT_EQ(std::u32string(back.clave, 4), c);

  decodeRecord("Ana", back);  // a short record is blank-filled
  EXPECT_EQ(std::u32string(back.nombre, 6) + std::u32string(back.clave, 4), U"Ana       ");

  r.clave[0] = U'€';  // beyond one byte: refused, not altered
  EXPECT_FALSE(encodeRecord(r));
}

}  // namespace
}  // namespace teskal::os
