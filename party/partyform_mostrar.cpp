// PARTYFORM: the display of a stored third party on the six tabs.
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/formafec.h"
#include "party/detalle.h"
#include "party/partyform.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"

using namespace teskal;
using party::posiciones;

namespace {

template <std::size_t N>
void leer(const data::Recordset& rs, const char* columna, records::Text<N>& campo) {
  campo = rs[columna].str();
}
template <std::size_t N>
void leer(const data::Recordset& rs, const char* columna, records::Digits<N>& campo) {
  campo = rs[columna].int64();
}
void leer(const data::Recordset& rs, const char* columna, int& campo) {
  campo = static_cast<int>(rs[columna].int64());
}

// Selects the first item of a combo with that hidden code; without one the
// combo keeps its selection.
void elegir(forms::ComboBox& c, const std::string& codigo, std::string* seleccion = nullptr) {
  const int k = c.findCode(codigo);
  if (k < 0) return;
  if (seleccion) *seleccion = codigo;
  c.setListIndex(k);
}

// Selects the first item of a combo whose characters pos1..pos1+len-1 are the
// code (the postal zones show theirs); without one the combo keeps its selection.
void elegirPorPosicion(forms::ComboBox& c, std::size_t pos1, std::size_t len,
                       const std::string& codigo) {
  for (int k = 0; k < c.listCount(); ++k) {
    if (posiciones(c.list(k), pos1, len) != codigo) continue;
    c.setListIndex(k);
    return;
  }
}

}  // namespace

void PARTYFORM::MOSTRAR_REGISTRO() {
  std::string etiqueta = "Abre RecordSet";
  try {
    data::Recordset rs(conexion_, "SELECT * FROM mae_terceros WHERE TER_NIT = ?",
                       {nitConsulta_.value()});
    if (rs.eof()) {
      if (solicitud_.sub(1, 1) != "E") return;  // a new number: nothing to show
      mensaje("No existe el registro solicitado", "Teskal - Valida Registro", forms::mb::kCritical);
      variablesExternas().assign(std::string(87, ' '));
      close();
      return;
    }
    leerRegistro(rs, etiqueta);
    {
      mostrando_ = true;
      struct Fin {
        bool& b;
        ~Fin() { b = false; }
      } fin{mostrando_};
      mostrarCampos();
    }
    mostrarDependientes(etiqueta);
    enfocar("TXT-1N");
  } catch (const data::DbError& e) {
    errorBaseDatos(etiqueta, e);
  }
}

void PARTYFORM::leerRegistro(const data::Recordset& rs, std::string& etiqueta) {
  Registro& t = tercero_;
  auto campo = [&](const char* columna, auto& destino) {
    etiqueta = columna;
    leer(rs, columna, destino);
  };
  campo("TER_NIT", t.TER_NIT);
  campo("TER_DV", t.TER_DV);
  campo("ter_descontinuado", t.TER_DESCONTINUADO);
  campo("TER_CLASE_NIT", t.TER_CLASE_NIT);
  campo("TER_1NOMBRE", t.TER_1NOMBRE);
  campo("TER_2NOMBRE", t.TER_2NOMBRE);
  campo("TER_1APELLIDO", t.TER_1APELLIDO);
  campo("TER_2APELLIDO", t.TER_2APELLIDO);
  campo("TER_RSOCIAL", t.TER_RSOCIAL);
  campo("TER_CONTACTO", t.TER_CONTACTO);
  campo("TER_DIR", t.TER_DIR);
  campo("TER_TEL", t.TER_TEL);
  campo("TER_TEL2", t.TER_TEL2);
  campo("TER_FAX", t.TER_FAX);
  campo("TER_PAIS", t.TER_PAIS);
  campo("TER_DEPTO", t.TER_DEPTO);
  campo("TER_MUNI", t.TER_MUNI);
  campo("TER_ZP", t.TER_ZP);
  campo("TER_EMAIL", t.TER_EMAIL);
  campo("ter_bancaria", t.ter_bancaria);
  campo("TER_RESPONSABLE_IVA", t.TER_RESPONSABLE_IVA);
  campo("TER_REGIMEN", t.TER_REGIMEN);
  campo("TER_AGENTE_RETENEDOR", t.TER_AGENTE_RETENEDOR);
  campo("TER_RF_NOTOPE", t.TER_RF_NOTOPE);
  campo("TER_AUTORETENEDOR", t.TER_AUTORETENEDOR);
  campo("TER_RESPONSABLE_ICA", t.TER_RESPONSABLE_ICA);
  campo("TER_GRANCONTRIBUYENTE", t.TER_GRANCONTRIBUYENTE);
  campo("TER_EXENTO_IVA", t.TER_EXENTO_IVA);
  campo("TER_CUPO_LOCAL", t.TER_CUPO_LOCAL);
  campo("TER_FECCUPO", t.TER_FECCUPO);
  campo("TER_HORACUPO", t.TER_HORACUPO);
  campo("TER_FOTO", t.TER_FOTO);
  campo("TER_ACTIVIDAD", t.TER_ACTIVIDAD);
  campo("TER_SUC", t.TER_SUC);
  campo("TER_ZON", t.TER_ZON);
  campo("TER_VENDEDOR", t.TER_VENDEDOR);
  campo("TER_DIAS_CREDITO", t.TER_DIAS_CREDITO);
  campo("TER_LPRECIO", t.TER_LPRECIO);
  campo("TER_TIEMPO_MIXER", t.TER_TIEMPO_MIXER);
  campo("ter_usa_pol", t.ter_usa_pol);
  campo("ter_cod_pol", t.ter_cod_pol);
  campo("ter_fecnac", t.ter_fecnac);
  if (linkageFormatoFec().orden.trimmed() == "DMA") FORMAFEC(t.ter_fecnac);
  etiqueta = "ter_partic";
  t.ter_partic = rs["ter_partic"].decimal().mul(Decimal(100), 0);
  campo("ter_siif", t.ter_siif);
  campo("ter_cod_iata", t.ter_cod_iata);
  campo("ter_serie_tkt", t.ter_serie_tkt);
  campo("ter_pagare", t.ter_pagare);
}

void PARTYFORM::mostrarCampos() {
  const Registro& t = tercero_;
  auto& tipo = combo("CBO-TIPO");
  for (int k = 0; k < tipo.listCount(); ++k) {
    tipo.setListIndex(k);
    if (posiciones(tipo.text(), 1, 2) == t.TER_CLASE_NIT.str()) break;
  }
  text("TXT-NIT").setValue(Decimal(static_cast<std::int64_t>(t.TER_NIT.value())));
  text("TXT-DV").setText(t.TER_DV.str());
  digitoDe_ = t.TER_NIT.value();
  check("CHK-descontinuado").setValue(t.TER_DESCONTINUADO);
  text("TXT-1N").setText(t.TER_1NOMBRE.trimmed());
  text("TXT-2N").setText(t.TER_2NOMBRE.trimmed());
  text("TXT-1AP").setText(t.TER_1APELLIDO.trimmed());
  text("TXT-2AP").setText(t.TER_2APELLIDO.trimmed());
  text("TXT-RAZONS").setText(t.TER_RSOCIAL.trimmed());
  text("TXT-CONTACTO").setText(t.TER_CONTACTO.trimmed());
  text("TXT-DIR").setText(t.TER_DIR.trimmed());
  text("TXT-TEL").setText(t.TER_TEL.trimmed());
  text("TXT-TEL2").setText(t.TER_TEL2.trimmed());
  text("TXT-FAX").setText(t.TER_FAX.trimmed());
  // Country, department, municipality and zone in this order: each choice
  // refills the lists the next one is looked for in.
  elegir(combo("CBO-PAIS"), t.TER_PAIS.trimmed(), &codigoSeleccion_);
  elegir(combo("CBO-CIU"), t.TER_DEPTO.trimmed(), &codigoSeleccion_);
  elegir(combo("CBO-MUNI"), t.TER_MUNI.trimmed());
  elegirPorPosicion(combo("CBO-ZP"), 1, 8, t.TER_ZP.str());
  text("TXT-EMAIL").setText(t.TER_EMAIL.trimmed());
  text("TXT-BANCARIA").setText(t.ter_bancaria.trimmed());

  auto& iva = check("CHK-IVA");
  iva.setValue(t.TER_RESPONSABLE_IVA);
  if (iva.value() == 1) {
    for (const char* n : {"RBT-COMUN", "RBT-SIMPLIF", "GrpRegimen"}) control(n).setEnabled(true);
    if (t.TER_REGIMEN == "C")
      option("RBT-COMUN").setValue(true);
    else if (t.TER_REGIMEN == "S")
      option("RBT-SIMPLIF").setValue(true);
  } else {
    iva.setValue(0);
  }
  check("CHK-RETENEDOR").setValue(t.TER_AGENTE_RETENEDOR);
  check("CHK-NOTOPE").setValue(t.TER_RF_NOTOPE);
  check("CHK-AUTOR").setValue(t.TER_AUTORETENEDOR);
  check("CHK-ICA").setValue(t.TER_RESPONSABLE_ICA);
  check("CHK-EXENTO-IVA").setValue(t.TER_EXENTO_IVA);
  check("CHK-GRANC").setValue(t.TER_GRANCONTRIBUYENTE);
  text("TXT-ACTIV").setText(t.TER_ACTIVIDAD.trimmed());

  auto numero = [](std::uint64_t v) { return Decimal(static_cast<std::int64_t>(v)); };
  text("TXT-CUPL").setValue(numero(t.TER_CUPO_LOCAL.value()));
  text("TXT-VENDE").setValue(numero(t.TER_VENDEDOR.value()));
  text("TXT-SUC").setText(t.TER_SUC.trimmed());
  text("TXT-ZON").setText(t.TER_ZON.trimmed());
  text("TXT-DIAS").setValue(numero(t.TER_DIAS_CREDITO.value()));
  text("TXT-LISTAP").setValue(numero(t.TER_LPRECIO.value()));
  text("TXT-TMIXER").setText(t.TER_TIEMPO_MIXER.trimmed());
  check("CHK-POL-PRECIO").setValue(t.ter_usa_pol);
  // The birth date's digits, whatever its separators, as yyyymmdd.
  records::Digits<8> fecha;
  fecha = t.ter_fecnac.sub(1, 4) + t.ter_fecnac.sub(6, 2) + t.ter_fecnac.sub(9, 2);
  text("TXT-FECNAC").setValue(numero(fecha.value()));
  text("TXT-PARTIC")
      .setValue(Decimal::fromScaled(static_cast<std::int64_t>(t.ter_partic.value()), 2));
  text("TXT-SIIF").setText(t.ter_siif.trimmed());
  text("TXT-iata").setText(t.ter_cod_iata.trimmed());
  text("TXT-serietkt").setText(std::to_string(t.ter_serie_tkt.value()));
  text("TXT-pagare").setText(t.ter_pagare.trimmed());
  auto& pol = combo("CBO-POL");
  for (int k = 0; k < pol.listCount(); ++k) {
    if (records::Text<100>(pol.list(k)) == records::Text<100>(t.ter_cod_pol.str())) {
      pol.setListIndex(k);
      break;
    }
  }
}

void PARTYFORM::mostrarDependientes(std::string& etiqueta) {
  const std::uint64_t nit = tercero_.TER_NIT.value();
  {
    auto& l = list("LST-VINCD");
    data::Recordset rs(
        conexion_, "SELECT tvinc_vincid, vinc_nombre FROM vtercerosvinc WHERE TER_NIT = ?", {nit});
    for (; !rs.eof(); rs.moveNext()) {
      etiqueta = "tvinc_vincid";
      records::Digits<11> id;
      id = rs["tvinc_vincid"].int64();
      for (int k = 0; k < l.listCount(); ++k)
        if (l.code(k) == id.str()) l.setSelected(k, true);
    }
  }
  {
    auto& l = list("LST-rut53");
    data::Recordset rs(conexion_, "SELECT rut_id FROM mae_terceros_rut WHERE nit = ?", {nit});
    for (; !rs.eof(); rs.moveNext()) {
      etiqueta = "rut_id";
      records::Text<20> rut(rs["rut_id"].str());
      if (!records::Text<10>(rut.sub(11, 10)).isBlank()) continue;
      for (int k = 0; k < l.listCount(); ++k)
        if (l.code(k) == records::Text<10>(rut.sub(1, 10)).trimmed()) l.setSelected(k, true);
    }
  }
  // The number reads like a label from now on: a form shows one third party.
  auto& caja = control("TXT-NIT");
  caja.setEnabled(false);
  caja.setForeColor(control("LBL-NIT").foreColor());
  caja.setBackColor(control("LBL-NIT").backColor());
  {
    auto& g = grid("TABSUC");
    data::Recordset rs(conexion_,
                       "SELECT * FROM mae_terceros_suc WHERE ter_nit = ? ORDER BY tsuc_nom", {nit});
    static constexpr const char* kColumnas[] = {
        "tsuc_cod", "tsuc_cod2", "tsuc_nom",   "tsuc_contacto", "tsuc_dir",
        "tsuc_tel", "tsuc_ciu",  "tsuc_email", "tsuc_odc",      "tsuc_siif"};
    for (; !rs.eof(); rs.moveNext()) {
      g.setRows(g.rows() + 1);
      const int fila = g.rows() - 1;
      for (int c = 0; c < 10; ++c) {
        etiqueta = kColumnas[c];
        g.setTextMatrix(fila, c, rs[kColumnas[c]].str());
      }
    }
  }
  {
    auto& g = grid("TABOTRONIT");
    data::Recordset rs(conexion_, "SELECT ter_int FROM aaa_ter_integra WHERE ter_Teskal = ?",
                       {nit});
    for (; !rs.eof(); rs.moveNext()) {
      etiqueta = "ter_int";
      g.setRows(g.rows() + 1);
      g.setTextMatrix(g.rows() - 1, 0, rs["ter_int"].str());
    }
  }
}
