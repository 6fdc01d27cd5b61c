/*
 * Tests the shared records from the store down to single characters: binding by name, the
 * conversion rules of each kind of field, UTF-8 in both directions, and access by position across
 * field borders. Bound records live as long as the process, so each binding test uses names of its
 * own; reusing one would let data or a type from another test show through. The remaining tests
 * use local records and fields, which need no store.
 */
#include "platform/records/records.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/records/testing/probe_record.h"
#include "platform/records/utf8.h"

namespace teskal::records {
namespace {

// Positions, counted from 1: bandera 1, nombre 2-11, codigo 12-16, saldo 17-24, dias 25-28, color
// 29-32. The position tests below rely on this layout, so changing a width or the order moves
// their numbers.
struct SAMPLE_T : Record<SAMPLE_T> {
  Text<1> bandera;
  Text<10> nombre;
  Digits<5> codigo;
  Num<8, 2> saldo;
  Signed<4> dias;
  Binary32 color;
};
// The width comes from sizeof, so this also proves there is no padding between the fields.
static_assert(widthOf<SAMPLE_T>() == 32);

// As wide as SAMPLE_T on purpose: a clash between the two can only be noticed by the type name,
// not by the size.
struct OTHER_T : Record<OTHER_T> {
  Text<32> texto;
};

TEST(Bind, SameNameGivesTheSameRecordEveryCall) {
  auto& a = bind<SAMPLE_T>("PRUEBA-IDENTIDAD");
  a.nombre = "Ana";
  auto& b = bind<SAMPLE_T>("PRUEBA-IDENTIDAD");
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(b.nombre.trimmed(), "Ana");
  // The type does not identify a record; another name gets storage of its own.
  EXPECT_NE(&bind<SAMPLE_T>("PRUEBA-OTRO-NOMBRE"), &a);
}

TEST(Bind, SameNameWithAnotherTypeIsAnError) {
  bind<SAMPLE_T>("PRUEBA-TIPO");
  EXPECT_THROW(bind<OTHER_T>("PRUEBA-TIPO"), std::logic_error);
}

TEST(Bind, ARecordBoundInAnotherLibraryIsTheSameObject) {
  auto& mine = bind<testing::PROBE_T>("PROBE-COMPARTIDO");
  mine.texto = "desde aquí";
  // The library is looked for beside the test's own executable, so the working directory does not
  // matter.
  auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  // RTLD_LOCAL keeps the library's symbols out of later lookups. The shared address must come from
  // the common store.
  void* lib = dlopen((folder / "librecords_probe.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  auto probe = reinterpret_cast<void* (*)()>(dlsym(lib, "probeRecord"));
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe(), &mine);
}

TEST(Bind, NewRecordsStartBlank) {
  auto& r = bind<SAMPLE_T>("PRUEBA-EN-BLANCO");
  EXPECT_EQ(r.bandera.str(), " ");
  EXPECT_EQ(r.nombre.str(), "          ");
  EXPECT_EQ(r.codigo.str(), "00000");
  EXPECT_EQ(r.saldo.value(), Decimal(0));
  // A signed zero ends in "@", which is the digit 0 with a plus sign on it.
  EXPECT_EQ(r.dias.str(), "000@");
  EXPECT_EQ(r.color.value(), 0);
}

TEST(TextField, CutsLongAndBlankFillsShortValues) {
  Text<5> t;
  t = "abcdefgh";
  EXPECT_EQ(t.str(), "abcde");
  t = "ab";
  EXPECT_EQ(t.str(), "ab   ");
  EXPECT_EQ(t.trimmed(), "ab");
  // Counts up to the last character that is not blank.
  EXPECT_EQ(t.length(), 2u);
  t = "";
  EXPECT_TRUE(t.isBlank());
  t = " a b ";
  EXPECT_EQ(t.trimmed(), " a b");  // leading and inner blanks are content
}

TEST(TextField, WidthsCountCharactersNotBytes) {
  Text<10> t;
  t = "Contraseña";  // 11 bytes, 10 characters
  EXPECT_EQ(t.str(), "Contraseña");
  EXPECT_EQ(t.length(), 10u);
  // Fields are indexed from 0, while sub, setSub and at count from 1.
  EXPECT_EQ(t[8], U'ñ');
  Text<4> cut;
  cut = "ñandú";
  EXPECT_EQ(cut.str(), "ñand");
  Text<3> wide;
  wide = "€";
  EXPECT_EQ(wide.str(), "€  ");
}

TEST(TextField, InvalidUtf8BecomesReplacementCharacters) {
  Text<6> t;
  // The literal is split because "\xffb" would be read as one longer escape. The length of 4 is
  // given explicitly.
  t = std::string_view(
      "a\xff"
      "b\xc3",
      4);  // a stray byte and a truncated sequence
  EXPECT_EQ(t[0], U'a');
  EXPECT_EQ(t[1], U'\uFFFD');
  EXPECT_EQ(t[2], U'b');
  EXPECT_EQ(t[3], U'\uFFFD');
  EXPECT_EQ(t[4], U' ');
  // All three bytes form a complete sequence whose value is not allowed, so they become one
  // replacement and not three.
  t = "\xed\xa0\x80x";  // an encoded surrogate
  EXPECT_EQ(t[0], U'\uFFFD');
  EXPECT_EQ(t[1], U'x');
  // Two bytes that decode to 0x2F, a value that fits in one byte.
  t = "\xc0\xaf";  // overlong "/"
  EXPECT_EQ(t[0], U'\uFFFD');
}

// Each width of character, and what is no character (a surrogate, past the
// last plane) as the replacement character, alike one by one or whole.
TEST(Utf8, EncodesEveryWidthAndReplacesWhatIsNoCharacter) {
  struct Caso {
    char32_t c;
    std::string_view bytes;
  };
  const Caso casos[] = {{U'a', "a"},
                        {U'\u00f1', "\xc3\xb1"},
                        {U'\u20ac', "\xe2\x82\xac"},
                        {U'\U0001F600', "\xf0\x9f\x98\x80"},
                        {char32_t{0xD800}, "\xef\xbf\xbd"},
                        {char32_t{0x110000}, "\xef\xbf\xbd"}};
  std::u32string todos;
  std::string esperado, unoAUno;
  for (const Caso& k : casos) {
    std::string uno;
    appendUtf8(uno, k.c);
    EXPECT_EQ(uno, k.bytes) << static_cast<unsigned long>(k.c);
    todos += k.c;
    esperado += k.bytes;
    appendUtf8(unoAUno, k.c);
  }
  // The whole-string encoder measures its output before writing, so a wrong length for any width
  // would show here.
  EXPECT_EQ(encodeUtf8(todos), esperado);
  EXPECT_EQ(unoAUno, esperado);
  EXPECT_EQ(encodeUtf8(std::u32string_view()), "");
  EXPECT_EQ(decodeUtf8(encodeUtf8(U"Año 2€")), U"Año 2€");
  // Into a field's width: plain and accented characters alike, cut by
  // characters, a stray byte a replacement.
  char32_t area[5];
  for (auto [texto, esperado] : {std::pair{"Añob€xyz", U"Añob€"}, std::pair{"abcdefg", U"abcde"},
                                 std::pair{"a\xff"
                                           "b",
                                           U"a\ufffdb"},
                                 std::pair{"", U""}}) {
    // This overload does not blank-fill: beyond n, the area still holds characters from earlier
    // rows, so only the first n are compared.
    const std::size_t n = decodeUtf8(texto, area, 5);
    EXPECT_EQ(std::u32string(area, n), esperado) << texto;
  }
}

TEST(TextField, ComparesAsBlankFilledText) {
  Text<5> t;
  t = "S";
  EXPECT_TRUE(t == "S");
  EXPECT_TRUE(t == "S    ");
  EXPECT_FALSE(t == "N");
  // Only trailing blanks are ignored; a leading one makes the texts differ.
  EXPECT_FALSE(t == " S");
  EXPECT_TRUE(t < "T");
  Text<8> wider;
  wider = t;  // a move to a wider field blank-fills
  EXPECT_EQ(wider.str(), "S       ");
  Text<2> narrower;
  wider = "abcdef";
  narrower = wider;
  EXPECT_EQ(narrower.str(), "ab");
}

TEST(DigitsField, ZeroFillsAndKeepsLowOrderDigits) {
  Digits<5> d;
  d = 42;
  EXPECT_EQ(d.str(), "00042");
  EXPECT_EQ(d.value(), 42u);
  d = 1234567;  // too long: the high-order digits are lost, as in a move
  EXPECT_EQ(d.str(), "34567");
  d = -12;  // an unsigned field drops the sign
  EXPECT_EQ(d.str(), "00012");
  d = " 987 ";
  EXPECT_EQ(d.value(), 987u);
  // Ten digits into five places: the last five, 45678, stay.
  d = "0012345678";
  EXPECT_EQ(d.str(), "45678");
  d = Decimal::fromString("-123.99");  // whole part, decimals dropped not rounded
  EXPECT_EQ(d.str(), "00123");
  EXPECT_THROW(d = "12a", std::invalid_argument);
  // The refused "12a" left 00123 in place. Blanking its first digit gives " 0123", which still
  // reads as 123.
  d[0] = U' ';  // a blank written by position reads as zero
  EXPECT_EQ(d.value(), 123u);
  Digits<14> nit;
  nit = 90012345678901ULL;
  EXPECT_EQ(nit.value(), 90012345678901ULL);
}

// The last character carries both digit and sign. 1234.56 is stored as the digits 00123456 with
// the final 6 written as F, or as V when negative. 12345678.9 becomes 1234567890 at two decimals,
// of which the low eight digits stay, and the final 0 is written as "@". A value cut down to zero
// is stored as positive.
TEST(SignedFields, CarryTheSignOnTheLastDigit) {
  struct Case {
    const char* value;
    const char* stored;
  };
  const Case cases[] = {
      {"0", "0000000@"},          {"1234.56", "0012345F"}, {"-1234.56", "0012345V"},
      {"-0.001", "0000000@"},     {"12.349", "0000123D"},  {"-999999.99", "9999999Y"},
      {"12345678.9", "3456789@"},  // too long: low-order digits kept
  };
  for (const auto& c : cases) {
    Num<8, 2> n;
    n = Decimal::fromString(c.value);
    EXPECT_EQ(n.str(), c.stored) << c.value;
  }
  Num<8, 2> n;
  n = Decimal::fromString("-1234.56");
  EXPECT_EQ(n.value(), Decimal::fromString("-1234.56"));
  Signed<6> dias;
  dias = -15;
  EXPECT_EQ(dias.str(), "00001U");
  EXPECT_EQ(dias.value().toInt64(), -15);
  Text<6> plain;
  plain = "000123";  // a plain last digit reads as positive
  // Copies the raw characters, because an assignment would convert the text and put a sign on the
  // last digit.
  std::copy_n(plain.c, 6, dias.c);
  EXPECT_EQ(dias.value().toInt64(), 123);
}

TEST(UnsignedFields, HoldMagnitudesInPlainDigits) {
  struct Case {
    const char* value;
    const char* stored;
    const char* read;
  };
  const Case cases[] = {
      {"0", "00000000", "0"},
      {"1234.56", "00123456", "1234.56"},
      {"-1234.56", "00123456", "1234.56"},  // the sign is dropped
      {"12.349", "00001234", "12.34"},      // extra decimals cut
  };
  for (const auto& c : cases) {
    UNum<8, 2> n;
    n = Decimal::fromString(c.value);
    EXPECT_EQ(n.str(), c.stored) << c.value;
    EXPECT_EQ(n.value(), Decimal::fromString(c.read)) << c.value;
  }
  // The extra parentheses keep the macro from splitting its arguments at the comma in UNum<16, 4>.
  EXPECT_EQ((UNum<16, 4>().str()), std::string(16, '0'));
}

// Each of the four characters holds one byte as its code. -2 is FFFFFFFE in two's complement, so
// c[0] is FE and the others are FF.
TEST(Binary32Field, HoldsFourBytesLeastSignificantFirst) {
  Binary32 b;
  b = 16777215;
  EXPECT_EQ(b.c[0], 0xFFu);
  EXPECT_EQ(b.c[1], 0xFFu);
  EXPECT_EQ(b.c[2], 0xFFu);
  EXPECT_EQ(b.c[3], 0x00u);
  EXPECT_EQ(b.value(), 16777215);
  b = -2;
  EXPECT_EQ(b.c[0], 0xFEu);
  EXPECT_EQ(b.c[3], 0xFFu);
  EXPECT_EQ(b.value(), -2);
  b = INT32_MIN;
  EXPECT_EQ(b.value(), INT32_MIN);
}

TEST(RecordAccess, SubAndSetSubWorkByCharacterPosition) {
  SAMPLE_T r;
  r.bandera = "S";
  r.nombre = "Peña López";
  r.codigo = 7;
  EXPECT_EQ(r.sub(1, 1), "S");
  EXPECT_EQ(r.sub(2, 10), "Peña López");
  EXPECT_EQ(r.sub(12, 5), "00007");
  EXPECT_EQ(r.at(4), U'ñ');
  r.setSub(2, 4, "Ruiz");
  EXPECT_EQ(r.nombre.str(), "Ruiz López");
  // setSub writes characters without the field's own conversion, so codigo holds blanks where an
  // assignment would have put leading zeros.
  r.setSub(12, 5, "123");  // a text written over a digit field is blank-filled
  EXPECT_EQ(r.codigo.str(), "123  ");
  EXPECT_EQ(r.sub(1, 16), "SRuiz López123  ");
  EXPECT_THROW(r.sub(0, 1), std::out_of_range);
  // Positions 30 to 33 pass the end of a 32-character record, while 29 to 32 just fit. A length of
  // zero is accepted even at 33, one past the end.
  EXPECT_THROW(r.sub(30, 4), std::out_of_range);
  EXPECT_NO_THROW(r.sub(29, 4));
  EXPECT_EQ(r.sub(33, 0), "");
}

TEST(RecordAccess, WholeRecordTextAssignAndClear) {
  OTHER_T r;
  r.assign("todo el registro");
  EXPECT_EQ(r.str(), "todo el registro                ");
  SAMPLE_T s;
  s.nombre = "x";
  s.saldo = Decimal(5);
  s.color = 9;
  // Clearing restores each field's own empty value, so the digits come back as zeros and not as
  // blanks.
  s.clear();
  EXPECT_EQ(s.nombre.str(), "          ");
  EXPECT_EQ(s.saldo.value(), Decimal(0));
  EXPECT_EQ(s.color.value(), 0);
  EXPECT_EQ(s.sub(12, 5), "00000");
}

TEST(TextField, SubFieldsOfALongText) {
  Text<512> item;
  item.setSub(1, 100, "Sucursal Centro");
  item.setSub(101, 5, "00002");
  EXPECT_EQ(item.sub(101, 5), "00002");
  EXPECT_EQ(item.sub(1, 15), "Sucursal Centro");
  // The last character that is not blank is at 105; the blanks between the two parts count.
  EXPECT_EQ(item.length(), 105u);
}

}  // namespace
}  // namespace teskal::records
