/*
 * Carries a document-balance finder from its layout to the choice made in it: the band and the
 * grid, the reading of each result row, the labels, and the copy of the chosen row into the
 * linkage record. Texts are cut to their widths when the row is read, so later steps work on the
 * cut values. Reading a row and building the caption both depend on the session's company record,
 * which has to be filled before either.
 */
#include "common/documento/saldos_documento.h"

#include <string>
#include <utility>

#include "common/comprobante/tablas_anio.h"
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/session/version_programa.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"

namespace teskal::common {

namespace {

// The first N characters (not bytes), without trailing blanks.
template <std::size_t N>
std::string corto(const data::Recordset& rs, const char* columna) {
  return records::Text<N>(rs[columna].str()).trimmed();
}

}  // namespace

forms::Grid& disponerSaldos(forms::Form& f, int ancho, int altoTabla,
                            std::span<const forms::GridColumn> columnas) {
  using namespace forms;
  auto& banda = f.add<Shape>("Shape1", {0, 0, ancho, 44});
  banda.setFilled(true);
  banda.setBackColor(0xD6E3F0);
  banda.setBorderColor(0xD6E3F0);
  for (const auto& [nombre, izquierda] :
       {std::pair{"LblCuenta", 10}, std::pair{"LblTercero", 300}}) {
    auto& l = f.add<Label>(nombre, {izquierda, 12, 280, 20});
    l.setTransparent(true);
    l.setForeColor(0x1F3864);
    l.setFontBold(true);
  }
  // Its first 11 characters start the caption.
  f.add<Label>("lblversion", {ancho - 110, 12, 100, 20}).setCaption(kVersionPrograma);

  auto& tabla = f.add<Grid>("TABDOC", {10, 54, ancho - 20, altoTabla});
  tabla.setFixedCols(0);
  setColumns(tabla, columnas);
  return tabla;
}

SaldoDocumento leerSaldoDocumento(const data::Recordset& rs) {
  SaldoDocumento d;
  d.tipo = corto<5>(rs, "ldoc_tipdoc");
  d.numero = corto<18>(rs, "ldoc_num");
  d.emision = corto<10>(rs, "ldoc_fecemi");
  d.vence = corto<10>(rs, "ldoc_vence");
  d.sucursal = corto<5>(rs, "cod_suc");
  d.centro = corto<5>(rs, "cod_cen");
  d.proyecto = linkageEmpresa().tipo == "PropiedadH" ? corto<10>(rs, "phdet_cod")
                                                     : corto<10>(rs, "cod_proy");
  d.naturaleza = corto<3>(rs, "puc_nat");
  // A null balance or null days count as zero. Further decimals are cut, not rounded: 10.999 gives
  // 10.99.
  d.saldo = rs["saldo"].isNull() ? Decimal() : rs["saldo"].decimal().truncate(2);
  d.dias = rs["diasv"].isNull() ? 0 : rs["diasv"].int64();
  return d;
}

std::string cuentaConsultada(const records::Text<20>& cuenta) {
  const std::string c = cuenta.str();
  // Without a blank, find answers npos and substr returns the whole account; "1105 05" gives
  // "1105".
  return c.substr(0, c.find(' '));
}

std::string rotuloCuenta(const records::Text<20>& cuenta) {
  return "Cuenta : " + cuentaConsultada(cuenta);
}

void informarFallaSaldos(const data::DbError& error, int ano) {
  if (faltaTablaDelAno(error, ano, {"movctb_cab_", "movctb_det_", "movctb_doc_"}))
    forms::msgBox("Año Sin Tablas de Movimiento", kTituloBaseDatos, forms::mb::kCritical);
  else
    reportDbError("Saldos por Documento", error);
}

std::string rotuloTercero(std::uint64_t tercero) {
  std::string digitos = std::to_string(tercero);
  std::string con;
  for (std::size_t i = 0; i < digitos.size(); ++i) {
    // A comma goes in when the digits still to be written are a multiple of three, and never
    // before the first digit: 123456 has six left at the start but gives "123,456".
    if (i > 0 && (digitos.size() - i) % 3 == 0) con.push_back(',');
    con.push_back(digitos[i]);
  }
  // 1234567 takes 9 characters with its commas, so 9 blanks go before it. The comparison keeps the
  // unsigned subtraction from wrapping round when the text is longer than 18.
  return "Tercero : " + std::string(con.size() < 18 ? 18 - con.size() : 0, ' ') + con;
}

std::string tituloSaldos(std::string_view version) {
  const LINKAGE_EMPRESA_T& e = linkageEmpresa();
  std::string titulo = records::Text<11>(version).str() +
                       "- Saldo de cuentas por documento de control - " + e.nombre.str() +
                       e.texto.str();
  return records::Text<256>(titulo).trimmed();
}

// Writes the same eight fields as elegirDocumento, so nothing of an earlier choice stays in the
// record. A field added to one has to be added to the other.
void elegirAnticipo(BALANCEPICK_LINKAGE_SALIDA_T& s) {
  s.naturaleza = "";
  s.tipo = kTipoAnticipo;
  s.numero = "";
  s.saldo = 0;
  s.sucursal = "";
  s.centro = "";
  s.proyecto = "";
  s.dias = 0;
}

void elegirDocumento(BALANCEPICK_LINKAGE_SALIDA_T& s, const SaldoDocumento& d) {
  // "Deb" becomes "D" and "Cre" becomes "C"; a blank nature stays blank.
  s.naturaleza = records::Text<1>(d.naturaleza).str();
  s.tipo = d.tipo;
  s.numero = d.numero;
  s.saldo = d.saldo.truncate(2);
  s.sucursal = d.sucursal;
  s.centro = d.centro;
  s.proyecto = d.proyecto;
  // 1234567 is kept as 234567. The remainder has the sign of the days, so -5, not yet due, stays
  // -5.
  s.dias = d.dias % 1000000;  // the field keeps the last six digits
}

}  // namespace teskal::common
