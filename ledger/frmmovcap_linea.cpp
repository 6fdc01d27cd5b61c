// The line fields: each master code checked through the validation class as
// it is left, the account opening the parts of the line it asks for, and the
// value taken from a base and a percentage.
#include <string>

#include "common/comprobante/comprobante_capturado.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/cuenta_clsvalmae.h"
#include "common/validacion/val_organizacion.h"
#include "common/validacion/valcen.h"
#include "common/validacion/validacion.h"
#include "common/validacion/valter.h"
#include "ledger/frmmovcap.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"

namespace teskal::ledger {

using namespace forms;

namespace {

constexpr const char* kTituloLinea = "Teskal - Valida Campo Registro";
constexpr const char* kSinValidador =
    "Este módulo no está instalado en este equipo.\nMASTERCHECK.CLSVALMAE";

}  // namespace

// A group switched on has its fields opaque, switched off transparent.
void FRMMOVCAP::abrirGrupo(std::initializer_list<const char*> controles, bool abierto) {
  for (const char* n : controles) {
    control(n).setEnabled(abierto);
    if (auto* campo = dynamic_cast<TextBox*>(&control(n))) campo->setTransparent(!abierto);
  }
}

// Without its class no code is taken: the check refuses with the class's
// own missing-master text.
bool FRMMOVCAP::validar(const char* metodo, const objects::Args& args, records::Text<1>& valido,
                        common::Mensaje& mensaje) {
  valido = "S";
  if (!validador_) {
    valido = "N";
    mensaje = kSinValidador;
    return false;
  }
  try {
    validador_->invoke(metodo, args);
  } catch (const std::exception&) {
    valido = "N";
    mensaje = kSinValidador;
  }
  return valido.str() != "N";
}

// Moving the focus to the third party leaves the account field: that second
// check, from inside the first, has nothing left to do.
void FRMMOVCAP::VALIDA_CUENTA() {
  if (campo_ != "CTA" || validandoCuenta_) return;
  validandoCuenta_ = true;
  struct Fin {
    bool& b;
    ~Fin() { b = false; }
  } fin{validandoCuenta_};
  const std::string tecleado = text("TxtCta").text();
  std::string sinBlancos;
  for (char ch : tecleado)
    if (ch != ' ') sinBlancos += ch;
  records::Text<20> cuenta(sinBlancos);
  records::Text<4> ano(fecha_.substr(0, 4));
  CUENTA_CLSVALMAE_T datos;
  records::Text<1> valido;
  common::Mensaje mensaje;
  if (!validar("VALPUC", {linkageEmpresa().codigo, ano, cuenta, datos, valido, mensaje}, valido,
               mensaje)) {
    msgBox(mensaje.trimmed(), kTituloLinea, mb::kCritical);
    text("TxtCta").setFocus();
    return;
  }
  label("LblNomCta").setCaption(datos.puc_nom.trimmed());
  const std::string tipo = records::Text<5>(combo("CboCom").text()).trimmed();

  const bool ter = datos.puc_ter.value() == 1;
  abrirGrupo({"LBL-TER", "TxtTer"}, ter);
  if (ter) text("TxtTer").setFocus();
  abrirGrupo({"LBL-SUC", "TxtSuc"}, datos.puc_suc.value() == 1);
  abrirGrupo({"LBL-CEN", "TxtCen"}, datos.puc_cen.value() == 1);
  abrirGrupo({"LBL-PROY", "TxtProy"}, datos.puc_proy.value() == 1);

  const struct {
    bool abierto;
    const char* check;
    const char* etiquetas[4];
    const char *com, *num, *fec;
  } documentos[] = {
      {datos.puc_doc.value() == 1,
       "chksidc",
       {"LBL-TITDC", "LBL-DCCOM", "LBL-DCNUM", "LBL-DCFEC"},
       "TxtDCCom",
       "TxtDCNum",
       "TxtDCFec"},
      {datos.puc_tipo_banco.value() == 1,
       "ChkSiBc",
       {"LBL-BAN", "LBL-BANCOM", "LBL-BANNUM", "LBL-BANFEC"},
       "TxtBanCom",
       "TxtBanNum",
       "TxtBanFec"},
  };
  // The control document, the base and percentage, then the bank data.
  const auto documento = [&](const auto& d) {
    for (const char* e : d.etiquetas) control(e).setEnabled(d.abierto);
    abrirGrupo({d.com, d.num, d.fec}, d.abierto);
    check(d.check).setValue(d.abierto ? 1 : 0);
    const std::pair<const char*, std::string> valores[] = {
        {d.com, tipo}, {d.num, text("TxtNum").text()}, {d.fec, fecha_}};
    for (const auto& [campo, valor] : valores) {
      if (!d.abierto)
        text(campo).setText("");
      else if (common::enBlanco(text(campo).text()))
        text(campo).setText(valor);
    }
  };
  documento(documentos[0]);
  const bool bp = datos.puc_bp.value() == 1;
  abrirGrupo({"LBL-BP", "LBL-BPBASE", "LBL-BPPOR", "TxtBPBase", "TxtBPPor"}, bp);
  common::baseYPorcentaje(*this, bp,
                          Decimal::fromScaled(static_cast<std::int64_t>(datos.puc_por.value()), 3));
  documento(documentos[1]);
}

void FRMMOVCAP::VALIDA_MAESTRO(const char* codigo) {
  if (campo_ != codigo) return;
  records::Text<1> valido;
  common::Mensaje mensaje;
  const std::string c = campo_;
  const char* campo = c == "TER"   ? "TxtTer"
                      : c == "SUC" ? "TxtSuc"
                      : c == "CEN" ? "TxtCen"
                                   : "TxtProy";
  const char* nombre = c == "TER"   ? "LblNomTer"
                       : c == "SUC" ? "LblNomSuc"
                       : c == "CEN" ? "LblNomCen"
                                    : "LblNomProy";
  std::string hallado;
  bool ok = false;
  if (c == "TER") {
    records::Digits<18> nit;
    nit = text("TxtTer").value().abs().truncate(0);
    TERCERO_VAL_T datos;
    ok = validar("VALTER", {nit, datos, valido, mensaje}, valido, mensaje);
    hallado = datos.TER_NOMBRE.trimmed();
  } else {
    records::Text<5> cod(text(campo).text());
    if (c == "SUC") {
      SUCURSAL_VAL_T datos;
      ok = validar("VALSUC", {linkageEmpresa().codigo, cod, datos, valido, mensaje}, valido,
                   mensaje);
      hallado = datos.nombre.trimmed();
    } else if (c == "CEN") {
      CENTRO_VAL_T datos;
      ok = validar("VALCEN", {linkageEmpresa().codigo, cod, datos, valido, mensaje}, valido,
                   mensaje);
      hallado = datos.nombre.trimmed();
    } else {
      PROYECTO_VAL_T datos;
      ok = validar("VALPROY", {linkageEmpresa().codigo, cod, datos, valido, mensaje}, valido,
                   mensaje);
      hallado = datos.nombre.trimmed();
    }
  }
  if (!ok) {
    msgBox(mensaje.trimmed(), kTituloLinea, mb::kCritical);
    text(campo).setFocus();
    return;
  }
  label(nombre).setCaption(hallado);
}

// The product rounded to cents, then half up to whole pesos: 10.495 gives 11.
void FRMMOVCAP::CALCULAR_BASEPOR() {
  const Decimal base = text("TxtBPBase").value().abs().truncate(2);
  const Decimal por = text("TxtBPPor").value().abs().truncate(3);
  // Cents of base × percentage / 100 are whole units of base × percentage.
  const Decimal valor = base.mul(por, 5).round(0).div(Decimal(100), 2) + Decimal::fromScaled(50, 2);
  text("TxtValor").setValue(valor.truncate(0));
}

}  // namespace teskal::ledger
