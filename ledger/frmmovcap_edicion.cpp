// The Edit menu: a master or an open control document searched and taken
// into the line, the previous line's value copied, the voucher's difference
// taken as the value. Each acts on the entry field that last had the focus.
#include <string>
#include <utility>

#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "ledger/frmmovcap.h"
#include "ledger/frmmovcap_celdas.h"
#include "lookups/contract/seekform_llamada.h"
#include "platform/forms/controls.h"

namespace teskal::ledger {

using namespace forms;

namespace {

// Whether the user picked a row; a search closed without one leaves the
// fields as they were, whatever its record still holds from before.
bool elegido(const OpenResult& r) {
  if (!r) {
    common::reportOpenFailure(r);
    return false;
  }
  const auto* eleccion = dynamic_cast<const lookups::Eleccion*>(r.form.get());
  return eleccion && eleccion->elegido();
}

struct Maestro {
  const char* codigo;
  const char* campo;
  const char* nombre;
};
constexpr Maestro kMaestros[] = {{"CTA", "TxtCta", "LblNomCta"},
                                 {"TER", "TxtTer", "LblNomTer"},
                                 {"SUC", "TxtSuc", "LblNomSuc"},
                                 {"CEN", "TxtCen", "LblNomCen"},
                                 {"PROY", "TxtProy", "LblNomProy"}};

}  // namespace

// Nothing is checked here: the field's own check runs as the user leaves it.
void FRMMOVCAP::buscarEnMaestros() {
  const std::string codigo = campo_;
  if (codigo == "DCCOM" || codigo == "DCNUM" || codigo == "DCFEC") return buscarDocumento();
  const Maestro* m = nullptr;
  for (const Maestro& k : kMaestros)
    if (codigo == k.codigo) m = &k;
  if (!m) return;
  const std::int64_t ano = text("TXTANO").value().toInt64();
  seekformEntrada().tipo = codigo;
  seekformEntrada().ano = ano;
  if (ano >= 1000 && ano <= 9999) fecha_.replace(0, 4, std::to_string(ano));
  if (!elegido(call("SEEKFORM", "SEEKFORM.dll"))) return;
  const SEEKFORM_LINKAGE_SALIDA_T& s = seekformSalida();
  if (codigo == "TER")
    text(m->campo).setValue(Decimal(static_cast<std::int64_t>(s.nit.value())));
  else
    text(m->campo).setText(s.codigo.trimmed());
  label(m->nombre).setCaption(s.nombre.trimmed());
}

// The open documents of the line's account and third party; the line takes
// the side that cancels the chosen one's balance.
void FRMMOVCAP::buscarDocumento() {
  BALANCEPICK_LINKAGE_ENTRADA_T& e = balancepickEntrada();
  e.cuenta = records::Text<20>(text("TxtCta").text()).str();
  e.tercero = text("TxtTer").value();
  e.fecha = fecha_;
  if (!elegido(call("BALANCEPICK", "BALANCEPICK.DLL"))) return;
  const BALANCEPICK_LINKAGE_SALIDA_T& s = balancepickSalida();
  const Decimal saldo = s.saldo.value();
  const bool negativo = saldo < Decimal();
  const bool debito = s.naturaleza.str() == "D" ? negativo : !negativo;
  option(debito ? "OptDeb" : "OptCre").setValue(true);
  text("TxtValor").setValue(saldo.abs());
  text("TxtDCCom").setText(s.tipo.trimmed());
  text("TxtDCNum").setText(s.numero.trimmed());
  text("TxtDCFec").setText(fecha_);
  text("TxtSuc").setText(s.sucursal.trimmed());
  text("TxtCen").setText(s.centro.trimmed());
  text("TxtProy").setText(s.proyecto.trimmed());
  const std::pair<const char*, const char*> organizacion[] = {
      {"SUC", "TxtSuc"}, {"CEN", "TxtCen"}, {"PROY", "TxtProy"}};
  for (const auto& [codigo, campo] : organizacion) {
    if (!text(campo).enabled()) continue;
    campo_ = codigo;
    VALIDA_MAESTRO(codigo);
  }
  text("TxtDCCom").setFocus();
}

namespace {

// The line fields that take the previous line's value, by the field's code.
constexpr std::pair<const char*, const char*> kCopiables[] = {
    {"CTA", "TxtCta"},   {"TER", "TxtTer"},   {"SUC", "TxtSuc"},  {"CEN", "TxtCen"},
    {"PROY", "TxtProy"}, {"CONC", "TxtConc"}, {"VAL", "TxtValor"}};

const char* campoCopiable(const std::string& codigo) {
  for (const auto& [c, campo] : kCopiables)
    if (codigo == c) return campo;
  return nullptr;
}

}  // namespace

void FRMMOVCAP::copiarDatoAnterior() {
  const char* campo = campoCopiable(campo_);
  if (!campo) return;
  if (campo_ == "TER")
    text(campo).setValue(Decimal(anterior_.tercero));
  else if (campo_ == "VAL")
    text(campo).setValue(anterior_.valor);
  else
    text(campo).setText(campo_ == "CTA"    ? anterior_.cuenta
                        : campo_ == "SUC"  ? anterior_.sucursal
                        : campo_ == "CEN"  ? anterior_.centro
                        : campo_ == "PROY" ? anterior_.proyecto
                                           : anterior_.concepto);
}

// Ctrl+V is the Edit menu's key wherever the focus is: in the line field the
// current code names it copies there at once; elsewhere the key goes on to
// the menu entry, which copies by the code or does nothing. Shift+Insert
// still pastes.
void FRMMOVCAP::copiarConTecla(EventArgs& a) {
  // Escape has no course here: the capture and its lines stay.
  if (a.keyCode == vk::kEscape) {
    a.keyCode = 0;
    return;
  }
  if (a.keyCode != 'V' || a.shift != shift::kCtrl || !menu("MnuCV").effectivelyEnabled()) return;
  const char* campo = campoCopiable(campo_);
  if (!campo || focused() != &control(campo)) return;
  copiarDatoAnterior();
  a.keyCode = 0;
}

// The difference shows under the side that falls short; the other is zero.
void FRMMOVCAP::traerDiferencia() {
  if (campo_ != "VAL") return;
  Decimal diferencia = celdas::montoDe(label("LblDifDeb").caption());
  if (!(diferencia > Decimal())) diferencia = celdas::montoDe(label("LblDifCre").caption());
  anterior_.valor = diferencia;
  text("TxtValor").setValue(diferencia);
}

}  // namespace teskal::ledger
