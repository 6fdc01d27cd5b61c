/*
 * Checks that shared records keep each field at a fixed character position. The tests assign
 * fields by name and read them back with sub(start, length), which counts from 1, so a field
 * resized or moved shows up as a shifted slice. The accessors return shared records, so values set
 * here remain in them after a test ends.
 */
#include "common/session/session_records.h"

#include <gtest/gtest.h>

#include "common/records/lookup_records.h"

namespace teskal {
namespace {

TEST(SessionRecords, LinkageUsuarioIsLaidOutByCharacterPosition) {
  auto& u = linkageUsuario();
  EXPECT_EQ(&u, &records::bind<LINKAGE_USUARIO_T>("LINKAGE-USUARIO"));
  u.aceptado = "S";
  u.usuario = "ADMIN";
  u.nombre = "Administración General";
  u.tipo = "A";
  u.nit = 79123456;
  EXPECT_EQ(u.sub(1, 1), "S");
  EXPECT_EQ(u.sub(2, 20), "ADMIN               ");
  // The name has 22 characters, so 28 blanks fill its 50; the count is in characters, not bytes.
  EXPECT_EQ(u.sub(22, 50), "Administración General" + std::string(28, ' '));
  EXPECT_EQ(u.sub(72, 1), "A");
  EXPECT_EQ(u.sub(73, 14), "00000079123456");
  EXPECT_EQ(u.str().size(), 86u + 1);  // one two-byte "ó"
  u.setSub(1, 1, "N");                 // the login form's closing write
  EXPECT_TRUE(u.aceptado == "N");
}

TEST(SessionRecords, CompanyRecordsAtThePositionsOtherFormsRead) {
  auto& e = linkageEmpresa();
  e.elegida = "S";
  e.nombre = "Comercializadora Andina S.A.S.";
  e.codigo = 7;
  e.tipo = "zaraveva";
  e.tipo_ctb = "NIIF";
  EXPECT_EQ(e.sub(2, 30), "Comercializadora Andina S.A.S.");
  EXPECT_EQ(e.sub(72, 80), std::string(80, ' '));
  EXPECT_EQ(e.sub(152, 9), "000000007");
  EXPECT_EQ(e.sub(161, 8), "zaraveva");
  // The fields before tipo_ctb take 1 + 70 + 80 + 9 + 20 = 180 characters, so it starts at 181.
  EXPECT_EQ(e.sub(181, 5), "NIIF ");

  auto& logo = linkageLogoEmpresa();
  // -16777216 is 0xFF000000, stored low byte first: position 513 holds 00 and 516 holds FF.
  logo.color = -16777216;
  EXPECT_EQ(logo.at(513), U'\0');
  EXPECT_EQ(logo.at(516), U'\xFF');
  EXPECT_EQ(logo.color.value(), -16777216);
}

TEST(SessionRecords, ConnectionValuesEachFollowedByTheirLength) {
  auto& o = conexionOtros();
  o.servidor.valor = "127.0.0.1";
  o.servidor.largo = 9;
  o.clave.valor = "s3cr3t";
  o.clave.largo = 6;
  EXPECT_EQ(o.sub(1, 9), "127.0.0.1");
  EXPECT_EQ(o.sub(51, 2), "09");
  // Each value and its length take 52 characters, so the fifth pair starts at 4 * 52 + 1 = 209 and
  // its length at 259.
  EXPECT_EQ(o.sub(209, 6), "s3cr3t");
  EXPECT_EQ(o.sub(259, 2), "06");
}

TEST(LookupRecords, DocumentBalanceAnswerCarriesSignedFields) {
  auto& s = balancepickSalida();
  s.naturaleza = "C";
  s.tipo = "FV";
  s.numero = "1001";
  s.saldo = Decimal::fromString("-1500000.50");
  s.sucursal = "00001";
  s.dias = -3;
  EXPECT_EQ(s.sub(1, 1), "C");
  EXPECT_EQ(s.sub(2, 5), "FV   ");
  // The last character carries both digit and sign: "P" is a negative 0, and "S" below a negative
  // 3. With two implied decimals, 1500000.50 is stored as the digits 150000050.
  EXPECT_EQ(s.sub(27, 16), "000000015000005P");
  EXPECT_EQ(s.sub(43, 5), "00001");
  EXPECT_EQ(s.sub(63, 6), "00000S");
  EXPECT_EQ(s.saldo.value(), Decimal::fromString("-1500000.50"));
  EXPECT_EQ(s.dias.value(), Decimal(-3));
}

TEST(LookupRecords, SearchAnswerPutsTaxIdAndWarehouseAtTheirPositions) {
  auto& s = seekformSalida();
  s.tipo = "BDS";
  s.nit = 800197268;
  s.bodega = 12;
  s.codigo = "P-01";
  s.nombre = "BODEGA CENTRAL";
  EXPECT_EQ(s.sub(1, 5), "BDS  ");
  EXPECT_EQ(s.sub(6, 14), "00000800197268");
  EXPECT_EQ(s.sub(20, 4), "0012");
  EXPECT_EQ(s.sub(24, 4), "P-01");
  EXPECT_EQ(s.sub(44, 14), "BODEGA CENTRAL");

  auto& b = linkageBarras();
  b.barras = "0107701234567890";
  b.vence = 20261231;
  EXPECT_EQ(b.sub(161, 8), "20261231");
  EXPECT_EQ(&lkSeekformSaldo(), &records::bind<LK_SEEKFORM_SALDO_T>("LK-SEEKFORM-SALDO"));
  EXPECT_EQ(&linkageEventos(), &records::bind<LINKAGE_EVENTOS_T>("LINKAGE-EVENTOS"));
}

TEST(LookupRecords, BindNamesAreTheRecordNames) {
  EXPECT_EQ(&seekformSalida(),
            &records::bind<SEEKFORM_LINKAGE_SALIDA_T>("SEEKFORM-LINKAGE-SALIDA"));
  EXPECT_EQ(&duesviewSalida(),
            &records::bind<DUESVIEW_LINKAGE_SALIDA_T>("DUESVIEW-LINKAGE-SALIDA"));
  EXPECT_EQ(&lkTextoCadena(), &records::bind<LK_TEXTO_CADENA_T>("LK-TEXTO-CADENA"));
  // Ties the name to its own type first, so asking for it as another type must throw.
  linkageBd();
  EXPECT_THROW(records::bind<LK_CLAVE_T>("LINKAGE-BD"), std::logic_error);
}

}  // namespace
}  // namespace teskal
