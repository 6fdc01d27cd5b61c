// The line fields both treasury captures share: each master code checked as
// it is left or on Enter, the account opening the fields it asks for, the
// value from a base and a percentage, and the master search of the field
// last entered.
#include <stdexcept>

#include "common/comprobante/comprobante_capturado.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/val_organizacion.h"
#include "common/validacion/valcen.h"
#include "common/validacion/valpuc.h"
#include "common/validacion/valter.h"
#include "lookups/contract/seekform_llamada.h"
#include "platform/forms/backend.h"
#include "treasury/captura_tesoreria.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

namespace {

constexpr const char* kTituloCampo = "Teskal - Valida Campo Registro";

const records::Text<3> kModo("MOV");

records::Text<200> conexionTexto() { return records::Text<200>(conexionAdo().texto.str()); }

}  // namespace

// Moving the focus to the third party leaves the account field: that second
// check, from inside the first, has nothing left to do. Checking again the
// account the panel shows opens its fields again: the base back to 0, the
// rate back to the account's.
void CapturaTesoreria::VALIDA_CUENTA() {
  if (campo_ != "CTA" || validandoCuenta_) return;
  const std::string tecleado = text("TxtCta").text();
  validandoCuenta_ = true;
  struct Fin {
    bool& b;
    ~Fin() { b = false; }
  } fin{validandoCuenta_};
  records::Text<20> cuenta(sinBlancosFinales(tecleado));
  records::Text<4> ano(std::to_string(fecha_ / 10000));
  records::Text<1> grupo, valido("S");
  CUENTA_VAL_T datos;
  common::Mensaje mensaje;
  VALPUC(kModo, conexionTexto(), linkageEmpresa().codigo, ano, cuenta, grupo, datos, valido,
         mensaje);
  if (valido.str() == "N") {
    msgBox(mensaje.trimmed(), kTituloCampo, mb::kCritical);
    setFocus(text("TxtCta").visible() ? static_cast<Control*>(&text("TxtCta"))
                                      : &combo("CboCtaDet"));
    return;
  }
  label("LblNomCta").setCaption(datos.puc_nom.trimmed());
  cuentaAbierta_ = tecleado;
  diasMora_ = 0;
  naturalezaCuenta_ = datos.puc_nat.str().substr(0, 1);
  if (bancoDeLaCuenta_) bancoCuenta_ = datos.puc_tipo_banco.value() == 1 ? 1 : 0;
  // A tax account of a withholding (on VAT, income or ICA) gives a value
  // computed from its base the other sign. The chart keeps the kind by its
  // code; an account that still holds the kind's old text is known by the
  // form's own three texts, whole and exact: the receipts name tax advances,
  // the payments withholdings.
  const std::string tipoImp = datos.puc_tipoimp.trimmed();
  const std::string clase = lado_ == Lado::Credito ? "Anticipo " : "Retención ";
  bool porTexto = false;
  for (const char* t : {"Renta", "ICA", "IVA"}) porTexto = porTexto || tipoImp == clase + t;
  anticipoImpuesto_ = datos.puc_tipo_impuesto.value() == 1 &&
                      (tipoImp == "05" || tipoImp == "06" || tipoImp == "07" || porTexto);
  const bool ter = datos.puc_ter.value() == 1;
  if (!ter) text("TxtTer").setText({});
  abrirCaja("TxtTer", ter);
  const std::pair<const char*, bool> partes[] = {{"TxtSuc", datos.puc_suc.value() == 1},
                                                 {"TxtCen", datos.puc_cen.value() == 1},
                                                 {"TxtProy", datos.puc_proy.value() == 1}};
  // An open branch proposes the user's own where the form does so; open
  // boxes otherwise keep what they hold; closed boxes are emptied.
  for (const auto& [campo, abierto] : partes) {
    if (!abierto)
      text(campo).setText({});
    else if (sucursalDelUsuario_ && std::string(campo) == "TxtSuc")
      text(campo).setText(linkageDefaultInv().sucursal.trimmed());
    abrirCaja(campo, abierto);
  }
  const bool doc = datos.puc_doc.value() == 1;
  if (!doc) text("TxtDocCtr").setText({});
  abrirCaja("TxtDocCtr", doc);
  check("chksidc").setValue(doc ? 1 : 0);
  const bool bp = datos.puc_bp.value() == 1;
  abrirCaja("TxtBPBase", bp);
  abrirCaja("TxtBPPor", bp);
  common::baseYPorcentaje(*this, bp,
                          Decimal::fromScaled(static_cast<std::int64_t>(datos.puc_por.value()), 3));
  if (ter) setFocus(&text("TxtTer"));
}

// An open box is drawn opaque, a closed one transparent.
void CapturaTesoreria::abrirCaja(const char* caja, bool abierta) {
  text(caja).setEnabled(abierta);
  text(caja).setTransparent(!abierta);
}

void CapturaTesoreria::VALIDA_MAESTRO(const char* codigo) {
  const std::string c = codigo;
  if (campo_ != c) return;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  std::string hallado;
  const char* campo = nullptr;
  const char* nombre = nullptr;
  if (c == "TER" || c == "NIT") {
    campo = c == "TER" ? "TxtTer" : "TxtRecDe";
    nombre = c == "TER" ? "LblNomTer" : "LblNomRecDe";
    records::Digits<18> nit;
    nit = text(campo).value().abs().truncate(0);
    TERCERO_VAL_T datos;
    VALTER(kModo, conexionTexto(), nit, datos, valido, mensaje);
    hallado = datos.TER_NOMBRE.trimmed();
  } else if (c == "SUC" || c == "CSUC") {
    campo = c == "SUC" ? "TxtSuc" : "TxtCCodSuc";
    nombre = c == "SUC" ? "LblNomSuc" : "LblCNomSuc";
    SUCURSAL_VAL_T datos;
    VALSUC(kModo, conexionTexto(), linkageEmpresa().codigo, records::Text<5>(text(campo).text()),
           datos, valido, mensaje);
    hallado = datos.nombre.trimmed();
  } else if (c == "CEN") {
    campo = "TxtCen";
    nombre = "LblNomCen";
    CENTRO_VAL_T datos;
    VALCEN(kModo, conexionTexto(), linkageEmpresa().codigo, records::Text<5>(text(campo).text()),
           datos, valido, mensaje);
    hallado = datos.nombre.trimmed();
  } else if (c == "PROY") {
    campo = "TxtProy";
    nombre = "LblNomProy";
    PROYECTO_VAL_T datos;
    VALPROY(kModo, conexionTexto(), linkageEmpresa().codigo, records::Text<5>(text(campo).text()),
            datos, valido, mensaje);
    hallado = datos.nombre.trimmed();
  } else {
    return;
  }
  // "D": a third party its master disables, refused like a missing one.
  if (valido.str() == "N" || valido.str() == "D") {
    msgBox(mensaje.trimmed(), kTituloCampo, mb::kCritical);
    setFocus(&text(campo));
    return;
  }
  label(nombre).setCaption(hallado);
}

// The product to cents, the advance-of-tax sign, then half away from zero
// to whole pesos: 1234.56 at 10 gives 123.46 and then 123.
void CapturaTesoreria::CALCULAR_BASEPOR() {
  const Decimal base = text("TxtBPBase").value().truncate(2);
  const Decimal por = text("TxtBPPor").value().abs().truncate(3);
  Decimal valor = base.mul(por, 5).div(Decimal(100), 2);
  if (anticipoImpuesto_) valor = -valor;
  text("TxtValor").setValue(valor.round(0));
}

void CapturaTesoreria::terceroPorDefecto() {
  const std::string actual = text("TxtTer").text();
  if (sinBlancosFinales(actual).empty() || text("TxtTer").value().isZero())
    text("TxtTer").setText(text("TxtRecDe").text());
}

void CapturaTesoreria::buscarEnMaestros() {
  const std::string c = campo_;
  if (c == "DCCOM") return buscarDocumento();
  const struct {
    const char *codigo, *tipo, *campo, *nombre;
  } maestros[] = {
      {"NIT", "TER", "TxtRecDe", nullptr},         {"CTA", "CTA", "TxtCta", "LblNomCta"},
      {"TER", "TER", "TxtTer", "LblNomTer"},       {"SUC", "SUC", "TxtSuc", "LblNomSuc"},
      {"CSUC", "SUC", "TxtCCodSuc", "LblCNomSuc"}, {"CEN", "CEN", "TxtCen", "LblNomCen"},
      {"PROY", "PROY", "TxtProy", "LblNomProy"}};
  for (const auto& m : maestros) {
    if (c != m.codigo) continue;
    const int ano = anio();
    seekformEntrada().tipo = m.tipo;
    seekformEntrada().ano = ano;
    fecha_ = ano * 10000 + fecha_ % 10000;
    forms::OpenResult fallo;
    if (!lookups::buscarEnMaestro(*this, &fallo)) {
      if (!fallo) {
        if (busquedaAvisaFalla_)
          reportarFalla("BUSCAR-EN-MAESTROS", std::runtime_error(fallo.message));
        return;
      }
      // Closed without a pick: only the payable's boxes still take what the
      // search's record holds.
      if (!busquedaSinEleccion_) return;
    }
    const auto& s = seekformSalida();
    if (std::string(m.tipo) == "TER")
      text(m.campo).setValue(Decimal(static_cast<std::int64_t>(s.nit.value())));
    else
      text(m.campo).setText(s.codigo.trimmed());
    if (m.nombre) label(m.nombre).setCaption(s.nombre.trimmed());
    return;
  }
}

}  // namespace teskal::treasury
