// FRMMAEPUC: what an auxiliary or an income-statement account enables, and
// the check of a new account's code.
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/validacion/valpuc.h"
#include "masters/organizacion/frmmaepuc.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"

using namespace teskal;

namespace {

// What only an auxiliary (postable) account carries.
constexpr const char* kAuxiliar[] = {
    "LBLTIPOCTA",     "Chk-Tipo-Caja",  "Chk-Tipo-Banco", "Chk-Tipo-Inv",    "Chk-Tipo-CxC",
    "Chk-Tipo-CxP",   "Chk-Tipo-Aju",   "Chk-Tipo-Imp",   "Chk-Tipo-BaseRF", "Chk-Tipo-Util",
    "Chk-Tipo-Perd",  "Chk-Tipo-Int",   "Chk-Tipo-Intm",  "Chk-Tipo-Intd",   "Chk-Tipo-desc",
    "Chk-Tipo-Fle",   "Chk-Tipo-FPago", "Chk-Tipo-Antc",  "Chk-info-Ter",    "Chk-Info-Suc",
    "Chk-Info-Cen",   "Chk-Info-Doc",   "Chk-Info-Proy",  "Chk-Info-BP",     "Chk-info-Terib",
    "Chk-Cierra",     "LblNitCierre",   "TxtNitCierre",   "CmStatic29",      "LblFormulario",
    "LblFormulario1", "Cbo300",         "Cbo350",         "LblFormato",      "CboExoFormato",
    "LblConcepto",    "CboExoConcepto", "LblExoValor",    "CboExoValor",     "OptValDeb",
    "OptValCre",      "OptValSF",       "Chk-Ajustar",    "LblCtaDeb",       "TxtCtaDeb",
    "LblCtaCre",      "TxtCtaCre",      "LblCtaSaldo",    "TxtCtaSaldo",
};
static_assert(std::size(kAuxiliar) == 49);

// Disabled for a major account; for an auxiliary one they follow "Banco" and "Impuesto".
constexpr const char* kBancoImpuesto[] = {
    "LblProxCheq", "TxtProxCheq", "LblPlantilla", "TxtPlantilla", "LblTipoImp",  "CboImpuesto",
    "LblTopeRF",   "TxtTopeRF",   "LblPorRf",     "TxtPorRf",     "LblPorSigno",
};

constexpr const char* kGyP[] = {"CmStatic4", "OptRbru", "OptROp", "OptRNet"};

constexpr const char* kValidaRegistro = "Teskal - Valida Registro";

}  // namespace

void FRMMAEPUC::auxiliar(bool on) {
  for (const char* n : kAuxiliar) get<forms::Control>(n).setEnabled(on);
}

void FRMMAEPUC::HABILITAR_AUXILIAR() { auxiliar(true); }

void FRMMAEPUC::INHABILITAR_AUXILIAR() {
  auxiliar(false);
  for (const char* n : kBancoImpuesto) get<forms::Control>(n).setEnabled(false);
}

void FRMMAEPUC::HABILITA_GYP() {
  for (const char* n : kGyP) get<forms::Control>(n).setEnabled(true);
}

void FRMMAEPUC::INHABILITA_GYP() {
  for (const char* n : kGyP) get<forms::Control>(n).setEnabled(false);
}

void FRMMAEPUC::salidaCodigo() {
  if (text("TXT-COD").readOnly()) return;
  if (!validarCodigo()) return;
  option(naturaleza_.starts_with('D') ? "OptDeb" : "OptCre").setValue(true);
  option(grupo_.starts_with('B')   ? "OptBal"
         : grupo_.starts_with('G') ? "OptGyP"
                                   : "OptOrd")
      .setValue(true);
}

// The typed code left-aligned in the box, then refused when blank or when
// VALPUC refuses it in mode "MAE". The nature and group of the level above
// are kept for the caller.
bool FRMMAEPUC::validarCodigo() {
  const records::Text<20> leido(text("TXT-COD").text());
  const std::string completo = leido.str();
  const std::size_t inicio = completo.find_first_not_of(' ');
  const records::Text<20> codigo(inicio == std::string::npos ? "" : completo.substr(inicio));
  text("TXT-COD").setText(codigo.trimmed());
  std::size_t digitos = 0;
  for (std::size_t i = 0; i < 20; ++i)
    if (codigo[i] != U' ') ++digitos;

  records::Text<1> valido("S");
  common::Mensaje mensaje;
  if (digitos > 1) {
    records::Text<200> conexion(conexionAdo().texto.str());
    records::Text<1> grupo(grupo_);
    CUENTA_VAL_T nivel;
    VALPUC(records::Text<3>("MAE"), conexion, linkageEmpresa().codigo,
           records::Text<4>(linkagePucAno().ano.str()), codigo, grupo, nivel, valido, mensaje);
    naturaleza_ = nivel.puc_nat.str();
    grupo_ = grupo.str();
  } else if (digitos == 0) {
    // Told as the box is left; the save itself takes a blank code as it is.
    valido = "N";
    mensaje = "** El código debe ser diferente de espacios **";
  }
  if (valido.str() == "N") {
    forms::msgBox(mensaje.trimmed(), kValidaRegistro, forms::mb::kCritical);
    text("TXT-COD").setFocus();
    return false;
  }
  return true;
}
