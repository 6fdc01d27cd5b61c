// Saving the capture as a stored voucher, then the offer to print it.
#include <memory>
#include <optional>
#include <string>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/token_grabacion.h"
#include "common/forms/db_error_message.h"
#include "common/forms/db_error_record.h"
#include "common/records/capture_records.h"
#include "common/report/imprimir_documento.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "ledger/frmmovcap.h"
#include "ledger/frmmovcap_celdas.h"
#include "ledger/grabar_captura.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/objects/object.h"

namespace teskal::ledger {

using namespace forms;

namespace {

constexpr const char* kTituloComprobante = "Teskal - Valida Comprobante";
constexpr const char* kTituloImpresion = "Teskal - Impresión de Documentos";

// A total label ("  1,234.56") as its amount.
Decimal montoDe(const std::string& caption) {
  std::string limpio;
  for (char ch : caption)
    if (ch != '$' && ch != ',' && ch != ' ') limpio += ch;
  return Decimal::parse(limpio).value_or(Decimal());
}

using common::cortar;
using common::enBlanco;

}  // namespace

// A stored voucher being changed: opened for it, or a resumed capture of one.
bool FRMMOVCAP::esCambio() const {
  const std::string modo = linkageFrmmovcap().modo.str();
  return movId_ != 0 || (modo != "N" && modo != "C");
}

// The button saves once per opening of the form, stored or not; the menu
// item saves again after a save that stopped.
void FRMMOVCAP::salvarDesdeBoton() {
  if (++clicsSalvar_ != 1) return;
  pictureButton("CMD-SALVAR").setEnabled(false);
  ACTUALIZAR_TABLAS();
}

// The save; once the voucher is stored the form closes.
void FRMMOVCAP::ACTUALIZAR_TABLAS() {
  if (salvando_) return;
  salvando_ = true;
  struct Fin {
    bool& f;
    ~Fin() { f = false; }
  } fin{salvando_};

  // A try of this voucher whose commit's answer was lost may have stored it,
  // its work rows with it: looked up before the checks, which read them.
  if (!intento_.token.empty()) {
    std::optional<common::GrabadoConToken> g;
    try {
      g = common::buscarToken(conexion_, intento_);
    } catch (const data::DbError& e) {
      common::reportDbErrorWithRecord({}, "ACTUALIZAR-TABLAS", e);
      return;
    }
    if (g) {
      guardado(true, {.id = g->id, .numero = g->numero, .lineas = {}}, tipoIntento_, fechaIntento_);
      return;
    }
  }
  if (grid("TABMOVCTB").rows() - 1 <= 0) {
    msgBox("La grilla debe contener al menos un registro", "Teskal - Valida Registro",
           mb::kCritical);
    return;
  }
  if (montoDe(label("LblDifDeb").caption()) > Decimal() ||
      montoDe(label("LblDifCre").caption()) > Decimal()) {
    msgBox("El comprobante debe tener sumas iguales en Débitos y Créditos", kTituloComprobante,
           mb::kCritical);
    return;
  }

  CapturaContable captura;
  captura.tmpId = capturaId();
  captura.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  captura.usuario = linkageUsuario().usuario.trimmed();
  captura.origen = modulo_;
  captura.tipo = cortar(combo("CboCom").text(), 5);
  captura.numero = cortar(text("TxtNum").text(), 18);
  captura.numerar = check("ChkNumAuto").value() == 1 && enBlanco(captura.numero);
  const int ano = static_cast<int>(text("TXTANO").value().toInt64());
  captura.fecha = ano * 10000 + static_cast<int>(text("TXTMES").value().toInt64()) * 100 +
                  static_cast<int>(text("TXTDIA").value().toInt64());
  for (const std::string& q : list("LstBorrar").items())
    captura.borradas.push_back(static_cast<std::uint32_t>(celdas::numeroDe(q)));
  if (movId_ != 0) {
    captura.movId = movId_;
    captura.movAno = movAno_;
    captura.retomada = true;
  } else if (esCambio()) {
    captura.movId = static_cast<std::uint32_t>(linkageFrmmovcap().id.value());
    captura.movAno = ano;
  }

  // A typed number already in the year is the user's call; so is one the
  // counter gives, asked when the writer refuses it. The year is searched
  // for the box's first 20 characters, though the voucher keeps 18.
  if (!esCambio() && !captura.numerar &&
      !VERIFICAR_EXISTE_NUM(captura.tipo, cortar(text("TxtNum").text(), 20), ano,
                            captura.numeroRepetido))
    return;

  // A new voucher carries its capture's token, the same for every try.
  if (captura.movId == 0) {
    const std::string token =
        intento_.token.empty() ? common::nuevoTokenGrabacion() : intento_.token;
    intento_ = {common::kTokenComprobante, captura.empresa, ano, token};
    tipoIntento_ = captura.tipo;
    fechaIntento_ = captura.fecha;
    captura.token = token;
  }
  common::ComprobanteGrabado grabado;
  common::GrabadoConToken hecho;
  std::string paso;
  for (;;) {
    try {
      hecho = common::grabarConToken(conexion_, intento_, [&](data::Transaction& tx) {
        grabado = grabarCaptura(tx, captura, paso);
      });
      break;
    } catch (const common::NumeroDelContadorUsado& e) {
      // The counter's number is in the year already: the user's call, as for
      // a typed one. Nothing was written and no number taken meanwhile.
      if (!preguntarRepetido(e.fecha())) return;
      captura.repetirNumero = e.numero();
    } catch (const common::ComprobanteRechazado& e) {
      msgBox(e.what(), kTituloComprobante, mb::kCritical);
      return;
    } catch (const data::DbError& e) {
      common::reportDbErrorWithRecord({}, paso.empty() ? "ACTUALIZAR-TABLAS" : paso, e);
      return;
    }
  }
  if (hecho.antes) grabado = {.id = hecho.id, .numero = hecho.numero, .lineas = {}};
  guardado(hecho.antes || hecho.trasPerdida, grabado, captura.tipo, captura.fecha);
}

void FRMMOVCAP::guardado(bool averiguado, const common::ComprobanteGrabado& grabado,
                         const std::string& tipo, int fecha) {
  intento_ = {};
  if (averiguado)
    msgBox(common::mensajeQuedoGuardado(common::sinBlancosFinales(tipo), grabado.numero),
           kTituloComprobante, mb::kInformation);
  text("TxtNum").setText(grabado.numero);
  text("TxtTmpId").setValue(0);  // the work rows went with the save

  // A failed print leaves the form open, the voucher stored.
  if (msgBox("Desea Ver/Imprimir el Comprobante ?", kTituloImpresion, mb::kYesNo + mb::kQuestion) ==
          mb::kYes &&
      !IMPRIMIR(grabado.id, tipo, grabado.numero, fecha))
    return;
  close();
}

// False when the user declines to store a second voucher with that number;
// `repetido` tells whether the user chose to.
bool FRMMOVCAP::VERIFICAR_EXISTE_NUM(const std::string& tipo, const std::string& numero, int ano,
                                     bool& repetido) {
  std::optional<std::string> fecha;
  try {
    fecha = common::fechaDeNumero(
        conexion_, static_cast<std::uint32_t>(linkageEmpresa().codigo.value()), tipo, numero, ano);
  } catch (const data::DbError& e) {
    common::reportDbErrorWithRecord({}, "VERIFICAR-EXISTE-NUM", e);
    return false;
  }
  if (!fecha) return true;
  repetido = true;
  return preguntarRepetido(*fecha);
}

// Shown year first, as the header's own check shows it.
bool FRMMOVCAP::preguntarRepetido(const std::string& fecha) {
  return msgBox("El Tipo y Número de comprobante ya existe en el año de proceso con fecha " +
                    fecha + ". Desea grabar de todas formas ?",
                kTituloComprobante, mb::kYesNo + mb::kQuestion) == mb::kYes;
}

// The voucher is stored whatever happens here: a failure is told as a
// database failure of the last step of the save, and answered false.
bool FRMMOVCAP::IMPRIMIR(std::uint32_t id, const std::string& tipo, const std::string& numero,
                         int fecha) {
  // "KWX " and the path through the form's control, a blank path too.
  const common::ArranqueReportes arranque{.cmdde = &get<DataExchange>("CmDDE1")};
  return common::imprimirComprobante("IMPMOVCTB", linkageEmpresa().codigo.value(), tipo, numero,
                                     static_cast<unsigned long long>(fecha), id,
                                     common::Logo::Registro,
                                     {.titulo = kTituloImpresion,
                                      .fallo = {},
                                      .arranque = &arranque,
                                      .paso = "ACTUALIZAR-DETALLE-C"});
}

}  // namespace teskal::ledger
