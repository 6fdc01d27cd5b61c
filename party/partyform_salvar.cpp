// PARTYFORM: the save. The checks read the tabs into the working record;
// the main row and every dependent row are then written in one transaction,
// so a failure leaves nothing written and the form open as the user left it.
#include <optional>
#include <vector>

#include "common/maestro/grabar_tercero.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/validacion/calcular_dv.h"
#include "party/detalle.h"
#include "party/exportar_tercero.h"
#include "party/partyform.h"
#include "party/terver.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/forms/backend.h"

using namespace teskal;
using party::posiciones;

namespace {

// TER_NIT as the outcome record shows it: right-aligned in 20, digits in
// groups of three with commas, blank when zero.
std::string nitEditado(std::uint64_t nit) {
  if (nit == 0) return std::string(20, ' ');
  std::string digitos = std::to_string(nit), out;
  for (std::size_t i = 0; i < digitos.size(); ++i) {
    if (i > 0 && (digitos.size() - i) % 3 == 0) out += ',';
    out += digitos[i];
  }
  return std::string(20 - out.size(), ' ') + out;
}

constexpr std::string_view kFueraDeRango = "está fuera del rango permitido";

}  // namespace

void PARTYFORM::ALMACENAR_TERCEROS() {
  salida_.clear();
  salida_.setSub(84, 4, "0000");
  if (!leerFormulario()) return;
  std::string etiqueta = "Abre recordSet";
  try {
    grabar(etiqueta);
  } catch (const data::DbError& e) {
    errorBaseDatos(etiqueta, e);
    return;
  }
  variablesExternas().assign(salida_.str());
  mensaje("El registro se ha guardado con éxito", "Teskal - Valida Comando     ",
          forms::mb::kInformation);
  close();
  // The export goes after the commit: its failure never undoes the save.
  if (check("CHK-ACT-EXT").value() == 1) {
    try {
      party::exportarTercero(conexion_, linkageEmpresa().codigo.value(), tercero_);
    } catch (const data::DbError& e) {
      errorBaseDatos(etiqueta, e);
    }
  }
}

bool PARTYFORM::valorRechazado(std::string_view nombre, std::string_view etiqueta,
                               std::string_view motivo) {
  mensaje("El valor del campo \"" + label(etiqueta).caption() + "\" " + std::string(motivo),
          std::string(party::kTituloCampos), forms::mb::kCritical);
  enfocar(nombre);
  return false;
}

// The tab in front stays: a field of another tab cannot take the focus.
bool PARTYFORM::refusar(std::string_view nombre) {
  mensaje(std::string(party::kCampoObligatorio), std::string(party::kTituloCampos),
          forms::mb::kCritical);
  control(nombre).setFocus();
  return false;
}

bool PARTYFORM::leerFormulario() {
  Registro& t = tercero_;
  // A number that does not fit its field is refused rather than cut.
  auto numero = [&](const char* caja, int digitos) -> std::optional<std::uint64_t> {
    return party::entero(party::numeroTecleado(text(caja).text()), digitos);
  };
  auto codigo = [&](const char* cbo, std::size_t pos1, std::size_t len) {
    auto& c = combo(cbo);
    return c.listIndex() < 0 ? std::string() : posiciones(c.text(), pos1, len);
  };
  auto oculto = [&](const char* cbo) { return combo(cbo).selectedCode(); };

  t.TER_CLASE_NIT = codigo("CBO-TIPO", 1, 2);
  if (t.TER_CLASE_NIT.isBlank()) return refusar("CBO-TIPO");
  auto nit = numero("TXT-NIT", 14);
  if (!nit || *nit == 0) return refusar("TXT-NIT");
  t.TER_NIT = *nit;
  if (t.TER_CLASE_NIT == "31") {
    records::Digits<15> consulta;
    consulta = *nit;
    records::Digits<1> calculado;
    CALCULAR_DV(consulta, calculado);
    // The box never had the focus for this number: it gets the computed
    // digit. One shown for this number is saved as shown.
    if (digitoDe_ != *nit) text("TXT-DV").setText(calculado.str());
  }
  t.TER_DV = party::numeroTecleado(text("TXT-DV").text()).truncate(0).toInt64() % 10;
  t.TER_DESCONTINUADO = check("CHK-descontinuado").value();
  t.TER_1NOMBRE = text("TXT-1N").text();
  t.TER_2NOMBRE = text("TXT-2N").text();
  t.TER_1APELLIDO = text("TXT-1AP").text();
  t.TER_2APELLIDO = text("TXT-2AP").text();
  t.TER_RSOCIAL = text("TXT-RAZONS").text();
  const bool esNit = t.TER_CLASE_NIT == "31";
  if (!esNit && t.TER_1NOMBRE.isBlank() && t.TER_1APELLIDO.isBlank()) return refusar("TXT-1N");
  if (esNit && t.TER_1NOMBRE.isBlank() && t.TER_1APELLIDO.isBlank() && t.TER_RSOCIAL.isBlank())
    return refusar("TXT-RAZONS");
  t.TER_CONTACTO = text("TXT-CONTACTO").text();
  t.TER_DIR = text("TXT-DIR").text();
  if (t.TER_DIR.isBlank()) return refusar("TXT-DIR");
  t.TER_TEL = text("TXT-TEL").text();
  if (t.TER_TEL.isBlank()) return refusar("TXT-TEL");
  t.TER_TEL2 = text("TXT-TEL2").text();
  t.TER_FAX = text("TXT-FAX").text();
  t.TER_PAIS = oculto("CBO-PAIS");
  if (t.TER_PAIS.isBlank()) return refusar("CBO-PAIS");
  const bool colombia = t.TER_PAIS == "169";
  t.TER_DEPTO = oculto("CBO-CIU");
  if (colombia && t.TER_DEPTO.isBlank()) return refusar("CBO-CIU");
  t.TER_MUNI = oculto("CBO-MUNI");
  if (colombia && t.TER_MUNI.isBlank()) return refusar("CBO-MUNI");
  t.TER_ZP = codigo("CBO-ZP", 1, 8);
  if (colombia && t.TER_ZP.isBlank()) return refusar("CBO-ZP");
  t.TER_EMAIL = text("TXT-EMAIL").text();
  t.ter_bancaria = text("TXT-BANCARIA").text();
  if (t.TER_EMAIL.isBlank()) return refusar("TXT-EMAIL");

  t.TER_RESPONSABLE_IVA = check("CHK-IVA").value();
  t.TER_REGIMEN = option("RBT-COMUN").value() ? "C" : option("RBT-SIMPLIF").value() ? "S" : "";
  t.TER_AGENTE_RETENEDOR = check("CHK-RETENEDOR").value();
  t.TER_RF_NOTOPE = check("CHK-NOTOPE").value();
  t.TER_AUTORETENEDOR = check("CHK-AUTOR").value();
  t.TER_RESPONSABLE_ICA = check("CHK-ICA").value();
  t.TER_GRANCONTRIBUYENTE = check("CHK-GRANC").value();
  t.TER_EXENTO_IVA = check("CHK-EXENTO-IVA").value();
  t.TER_ACTIVIDAD = text("TXT-ACTIV").text();

  auto cupo = numero("TXT-CUPL", 11);
  if (!cupo) return valorRechazado("TXT-CUPL", "LBL-CUPL", kFueraDeRango);
  t.TER_CUPO_LOCAL = *cupo;
  t.TER_SUC = text("TXT-SUC").text();
  t.TER_ZON = text("TXT-ZON").text();
  auto vendedor = numero("TXT-VENDE", 14);
  if (!vendedor) return valorRechazado("TXT-VENDE", "LBL-VENDE", kFueraDeRango);
  t.TER_VENDEDOR = *vendedor;
  auto dias = numero("TXT-DIAS", 3);
  if (!dias) return valorRechazado("TXT-DIAS", "LBL-DIAS", kFueraDeRango);
  t.TER_DIAS_CREDITO = *dias;
  auto lista = numero("TXT-LISTAP", 3);
  if (!lista) return valorRechazado("TXT-LISTAP", "LBL-LISTAP", kFueraDeRango);
  t.TER_LPRECIO = *lista;
  t.TER_TIEMPO_MIXER = text("TXT-TMIXER").text();
  t.ter_usa_pol = check("CHK-POL-PRECIO").value();
  t.ter_cod_pol = t.ter_usa_pol == 0 ? std::string() : codigo("CBO-POL", 1, 20);
  // The digits as year/month/day; a day the calendar lacks is refused by
  // the server when the row is written.
  auto fecha = numero("TXT-FECNAC", 8);
  if (!fecha) return valorRechazado("TXT-FECNAC", "LBL-fecnac", kFueraDeRango);
  records::Digits<8> f;
  f = *fecha;
  t.ter_fecnac = f.str().substr(0, 4) + "/" + f.str().substr(4, 2) + "/" + f.str().substr(6, 2);
  // Hundredths: the number typed with two decimals, any further fraction dropped.
  auto centesimas =
      party::entero(party::numeroTecleado(text("TXT-PARTIC").text()).mul(Decimal(100), 0), 8);
  if (!centesimas) return valorRechazado("TXT-PARTIC", "LBL-VENDE1", kFueraDeRango);
  t.ter_partic = *centesimas;
  t.ter_siif = text("TXT-SIIF").text();
  t.ter_cod_iata = text("TXT-iata").text();
  auto serie = numero("TXT-serietkt", 11);
  if (!serie) return valorRechazado("TXT-serietkt", "LBL-serietkt", kFueraDeRango);
  t.ter_serie_tkt = *serie;
  t.ter_pagare = text("TXT-pagare").text();
  return true;
}

void PARTYFORM::grabar(std::string& etiqueta) {
  Registro& t = tercero_;
  const std::uint64_t nit = t.TER_NIT.value();

  records::Text<100> nombre;
  if (t.TER_CLASE_NIT == "31" && !t.TER_RSOCIAL.isBlank())
    nombre = t.TER_RSOCIAL.sub(1, 100);
  else
    party::TERVER(t.TER_1APELLIDO, t.TER_2APELLIDO, t.TER_1NOMBRE, t.TER_2NOMBRE, nombre);

  data::Transaction tx(conexion_);
  data::Recordset rs(conexion_, "SELECT TER_NIT FROM mae_terceros WHERE TER_NIT = ? FOR UPDATE",
                     {nit});
  if (rs.eof()) {
    // Nothing was read for these: a new row starts with no credit date, hour or photo.
    t.TER_FECCUPO = 0;
    t.TER_HORACUPO = 0;
    t.TER_FOTO = "";
  }
  rs.close();
  common::FilaTercero fila;
  fila.nit = nit;
  fila.nombre = nombre.trimmed();
  fila.columnas = {
      {"TER_DV", t.TER_DV.value()},
      {"TER_DESCONTINUADO", t.TER_DESCONTINUADO},
      {"TER_CLASE_NIT", t.TER_CLASE_NIT.trimmed()},
      {"TER_1NOMBRE", t.TER_1NOMBRE.trimmed()},
      {"TER_2NOMBRE", t.TER_2NOMBRE.trimmed()},
      {"TER_1APELLIDO", t.TER_1APELLIDO.trimmed()},
      {"TER_2APELLIDO", t.TER_2APELLIDO.trimmed()},
      {"TER_RSOCIAL", t.TER_RSOCIAL.trimmed()},
      {"TER_CONTACTO", t.TER_CONTACTO.trimmed()},
      {"TER_DIR", t.TER_DIR.trimmed()},
      {"TER_TEL", t.TER_TEL.trimmed()},
      {"TER_TEL2", t.TER_TEL2.trimmed()},
      {"TER_FAX", t.TER_FAX.trimmed()},
      {"TER_PAIS", t.TER_PAIS.trimmed()},
      {"TER_DEPTO", t.TER_DEPTO.trimmed()},
      {"TER_MUNI", t.TER_MUNI.trimmed()},
      {"TER_ZP", t.TER_ZP.trimmed()},
      {"TER_EMAIL", t.TER_EMAIL.trimmed()},
      {"ter_bancaria", t.ter_bancaria.trimmed()},
      {"TER_RESPONSABLE_IVA", t.TER_RESPONSABLE_IVA},
      {"TER_REGIMEN", t.TER_REGIMEN.trimmed()},
      {"TER_AGENTE_RETENEDOR", t.TER_AGENTE_RETENEDOR},
      {"TER_RF_NOTOPE", t.TER_RF_NOTOPE},
      {"TER_AUTORETENEDOR", t.TER_AUTORETENEDOR},
      {"TER_RESPONSABLE_ICA", t.TER_RESPONSABLE_ICA},
      {"TER_GRANCONTRIBUYENTE", t.TER_GRANCONTRIBUYENTE},
      {"TER_EXENTO_IVA", t.TER_EXENTO_IVA},
      {"TER_CUPO_LOCAL", t.TER_CUPO_LOCAL.value()},
      {"TER_FECCUPO", t.TER_FECCUPO.value()},
      {"TER_HORACUPO", t.TER_HORACUPO.value()},
      {"TER_FOTO", t.TER_FOTO.trimmed()},
      {"TER_ACTIVIDAD", t.TER_ACTIVIDAD.trimmed()},
      {"TER_SUC", t.TER_SUC.trimmed()},
      {"TER_ZON", t.TER_ZON.trimmed()},
      {"TER_VENDEDOR", t.TER_VENDEDOR.value()},
      {"TER_DIAS_CREDITO", t.TER_DIAS_CREDITO.value()},
      {"TER_LPRECIO", t.TER_LPRECIO.value()},
      {"TER_TIEMPO_MIXER", t.TER_TIEMPO_MIXER.trimmed()},
      {"ter_usa_pol", t.ter_usa_pol},
      {"ter_cod_pol", t.ter_cod_pol.trimmed()},
      {"ter_fecnac", t.ter_fecnac.trimmed()},
      {"ter_partic", Decimal::fromScaled(static_cast<std::int64_t>(t.ter_partic.value()), 2)},
      {"ter_siif", t.ter_siif.trimmed()},
      {"ter_cod_iata", t.ter_cod_iata.trimmed()},
      {"ter_serie_tkt", t.ter_serie_tkt.value()},
      {"ter_pagare", t.ter_pagare.trimmed()},
  };
  // Links and responsibilities are replaced by the marks of their lists.
  common::VinculosTercero vinculos;
  vinculos.reemplazar = true;
  const auto& vinc = list("LST-VINCD");
  for (int k = 0; k < vinc.listCount(); ++k) {
    if (!vinc.selected(k)) continue;
    records::Digits<11> id;
    id = vinc.code(k);
    vinculos.ids.push_back(id.value());
  }
  etiqueta = fila.columnas.back().first;
  const bool nuevo = common::grabarTercero(tx, fila, vinculos);

  conexion_.execute("DELETE FROM mae_terceros_rut WHERE nit = ?", {nit});
  const auto& rut = list("LST-rut53");
  for (int k = 0; k < rut.listCount(); ++k) {
    if (!rut.selected(k)) continue;
    etiqueta = "rut_id";
    conexion_.execute("INSERT INTO mae_terceros_rut (nit, rut_id) VALUES (?, ?)",
                      {nit, rut.code(k)});
  }

  // Branches row by row; a hidden row deletes its stored branch.
  const auto& suc = grid("TABSUC");
  for (int r = 1; r < suc.rows(); ++r) {
    auto celda = [&](int c) { return suc.textMatrix(r, c); };
    const auto cod = party::entero(party::numeroTecleado(celda(0)), 11).value_or(0);
    auto texto = [&](int c, std::size_t ancho) -> data::Value {
      records::Text<200> t(celda(c));
      return records::Text<200>(t.sub(1, ancho)).trimmed();
    };
    if (suc.rowHidden(r)) {
      if (cod != 0)
        conexion_.execute("DELETE FROM mae_terceros_suc WHERE ter_nit = ? AND tsuc_cod = ?",
                          {nit, cod});
    } else if (cod == 0) {
      if (records::Text<100>(celda(2)).isBlank()) continue;
      conexion_.execute(
          "INSERT INTO mae_terceros_suc (ter_nit, tsuc_cod2, tsuc_nom, tsuc_contacto, tsuc_dir, "
          "tsuc_tel, tsuc_ciu, tsuc_email, tsuc_odc, tsuc_siif) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
          "?)",
          {nit, texto(1, 20), texto(2, 100), texto(3, 100), texto(4, 100), texto(5, 30),
           texto(6, 30), texto(7, 200), texto(8, 30), texto(9, 20)});
    } else {
      conexion_.execute(
          "UPDATE mae_terceros_suc SET tsuc_nom = ?, tsuc_contacto = ?, tsuc_dir = ?, "
          "tsuc_tel = ?, tsuc_ciu = ?, tsuc_email = ?, tsuc_odc = ?, tsuc_siif = ? "
          "WHERE ter_nit = ? AND tsuc_cod = ?",
          {texto(2, 100), texto(3, 100), texto(4, 100), texto(5, 30), texto(6, 30), texto(7, 200),
           texto(8, 30), texto(9, 20), nit, cod});
    }
  }

  const auto& otros = grid("TABOTRONIT");
  for (int r = 1; r < otros.rows(); ++r) {
    const std::string id = records::Text<50>(otros.textMatrix(r, 0)).trimmed();
    if (id.empty()) continue;
    if (otros.rowHidden(r))
      conexion_.execute("DELETE FROM aaa_ter_integra WHERE ter_Teskal = ? AND ter_int = ?",
                        {nit, id});
    else
      conexion_.execute(
          "INSERT INTO aaa_ter_integra (ter_Teskal, ter_int) VALUES (?, ?) "
          "ON DUPLICATE KEY UPDATE ter_int = VALUES(ter_int)",
          {nit, id});
  }
  tx.commit();

  salida_.setSub(1, 60, nombre.sub(1, 60));
  salida_.setSub(61, 20, nitEditado(nit));
  salida_.setSub(83, 1, nuevo ? "S" : "E");
  // A third party found by typing its number in a new form echoes "0000".
  salida_.setSub(84, 4, nuevo ? "0000" : anoRecibido_.str());
}
