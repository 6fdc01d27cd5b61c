/*
 * Edits a surgery record kept as one text of fixed-width fields, and builds the same text from a
 * database row. On opening, the form slices the record into its controls and looks up names for
 * the identifiers; Return and the F7 button act on the identifier box that last had the focus,
 * tracked in actual_; saving puts the text together again and closes. datosQuorvantis and
 * SALVAR_DATOS must lay the fields out alike, because abrir reads them by position.
 */
#include "sales/documento/frmquorvantis.h"

#include <cstdio>

#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "sales/documento/captura_ventas.h"
#include "sales/documento/documento_venta_records.h"

namespace teskal::sales {

using namespace forms;

namespace {

struct Campo {
  const char* id;
  const char* nombre;
  const char* etiqueta;
  const char* ayuda;
};
// The order is that of the ids in the record and of the values of actual_. The patient must stay
// at index 3, which abrir and VALIDA_TERCERO treat apart.
constexpr Campo kCampos[] = {
    {"txtepsnit", "TxtEpsNom", "EPS", "Digite el NIT de la EPS. <F7> para buscar."},
    {"txtHospitalNit", "TxtHospitalNom", "HOSPITAL",
     "Digite el NIT del Hospital. <F7> para buscar."},
    {"txtCirujanonit", "TxtCirujanoNom", "CIRUJANO",
     "Digite el NIT, CC o ID del Cirujano. <F7> para buscar."},
    {"txtPacientenit", "TxtPacienteNom", "PACIENTE",
     "Digite el No. de CC del Paciente. <F7> para buscar."},
};

// The record's fields: four ids of 16 digits, the name (100), the history
// (30) and the date (8).
long long idDe(const records::Text<202>& d, int i) {
  // Positions count from 1 and the two leading digits of each id are skipped: for i = 1 the field
  // is 17 to 32, and the read takes 14 characters from 1 * 16 + 3 = 19. Anything but a digit is
  // passed over, so a blank field gives 0.
  long long n = 0;
  for (char c : d.sub(static_cast<std::size_t>(i) * 16 + 3, 14))
    if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
  return n;
}

using common::sinBlancosFinales;

}  // namespace

FRMQUORVANTIS::FRMQUORVANTIS() : Form("FRMQUORVANTIS") {
  setCaption("Datos para Cirugía");
  setSize(600, 290);
  setResizable(false);
  int y = 12;
  for (const Campo& c : kCampos) {
    add<Label>(std::string("Lbl") + c.id, {12, y + 2, 110, 18}).setCaption(c.etiqueta);
    auto& id = add<TextBox>(c.id, {124, y, 150, 21});
    id.setNumeric("zzz,zzz,zzz,zzz,zzz");
    id.setToolTip(c.ayuda);
    auto& nombre = add<TextBox>(c.nombre, {280, y, 308, 21});
    nombre.setEnabled(false);
    y += 28;
  }
  add<Label>("LblHistoria", {12, y + 2, 110, 18}).setCaption("HISTORIA CLINICA");
  auto& historia = add<TextBox>("txthistoria", {124, y, 200, 21});
  historia.setMaxLength(30);
  historia.setToolTip(
      "Digite la identificación de la historia clínica del paciente. <F7> para buscar.");
  y += 28;
  add<Label>("LblFecha", {12, y + 2, 110, 18}).setCaption("FECHA CIRUJIA");
  add<DatePicker>("DTCirujia", {124, y, 120, 21})
      .setToolTip("Seleccione la fecha estimada de la cirujía");
  add<TextBox>("DTFEC", {250, y, 90, 21}).setVisible(false);
  text("DTFEC").setText("2024/04/08");
  add<CommandButton>("CmdBuscar", {12, y + 40, 60, 28}).setCaption("F7");
  add<CommandButton>("CMD-SALVAR", {448, y + 40, 140, 28}).setCaption("Actualizar Tablas");

  on(Event::Opened, &FRMQUORVANTIS::abrir);
  for (int i = 0; i < 4; ++i) {
    on(kCampos[i].id, Event::GotFocus, [this, i] { actual_ = i; });
    on(kCampos[i].id, Event::Return, &FRMQUORVANTIS::VALIDA_TERCERO);
  }
  // On these two controls there is no third party to look up, so F7 must do nothing. The F7 button
  // itself leaves actual_ alone, which is how a click still knows the box that was left.
  for (const char* n : {"txthistoria", "DTCirujia"})
    on(n, Event::GotFocus, [this] { actual_ = -1; });
  on("DTCirujia", Event::LostFocus, [this] {
    const auto& d = datePicker("DTCirujia");
    text("DTFEC").setText(std::to_string(d.year() * 10000 + d.month() * 100 + d.day()));
  });
  on("CmdBuscar", Event::Click, &FRMQUORVANTIS::buscar);
  on("CMD-SALVAR", Event::Click, &FRMQUORVANTIS::SALVAR_DATOS);
}

// The picker opens on the record's date, else on its own, today's.
void FRMQUORVANTIS::abrir() {
  const auto& d = lkQuorvantis().datos;
  for (int i = 0; i < 4; ++i) {
    text(kCampos[i].id).setText(std::to_string(idDe(d, i)));
    actual_ = i;
    // The check reads its box through actual_, so both text and index are set before it. A patient
    // without an id is not checked; the name then comes from the record, just below.
    if (i < 3 || idDe(d, i) > 0) VALIDA_TERCERO();
  }
  if (idDe(d, 3) == 0) text("TxtPacienteNom").setText(sinBlancosFinales(d.sub(65, 100)));
  text("txthistoria").setText(sinBlancosFinales(d.sub(165, 30)));
  const std::string fecha = d.sub(195, 8);
  // Blanks or zeros mean no date. Without this test std::stoi would throw on blanks.
  if (fecha.find_first_not_of("0 ") != std::string::npos)
    datePicker("DTCirujia")
        .setDate(Date{std::stoi(fecha.substr(0, 4)), std::stoi(fecha.substr(4, 2)),
                      std::stoi(fecha.substr(6, 2))});
  text("txtepsnit").setFocus();
}

void FRMQUORVANTIS::VALIDA_TERCERO() {
  if (actual_ < 0) return;
  const Campo& c = kCampos[actual_];
  // The sign is dropped and only the last 14 digits count, as in idDe: 123456789012345 becomes
  // 23456789012345.
  const long long id = text(c.id).value().abs().toInt64() % 100'000'000'000'000LL;
  // Zero means no identifier. Only the patient may then be named by hand, since that name is the
  // only one the record stores.
  if (id == 0) {
    if (actual_ == 3) text(c.nombre).setEnabled(true);
    return;
  }
  TERCERO_VAL_T tercero;
  if (!captura::terceroValido(*this, c.id, static_cast<std::uint64_t>(id), tercero)) return;
  text(c.nombre).setText(tercero.TER_NOMBRE.trimmed());
}

void FRMQUORVANTIS::buscar() {
  if (actual_ < 0) return;
  // Copied before the call, so the result lands in the box the search started from even if the
  // focus changes actual_ meanwhile.
  const int i = actual_;
  seekformEntrada().tipo = "TER";
  seekformEntrada().ano = "0000";
  // Cleared first, so the values copied below cannot be left over from an earlier search.
  seekformSalida().clear();
  if (!common::callForm(*this, "SEEKFORM", "SEEKFORM.dll")) return;
  text(kCampos[i].id).setText(std::to_string(seekformSalida().nit.value()));
  text(kCampos[i].nombre).setText(seekformSalida().nombre.trimmed());
}

std::string datosQuorvantis(const data::Recordset& rs,
                            const std::function<void(std::string_view)>& paso) {
  // Each column named as its caller's failure report names it, before it is read.
  auto campo = [&](const char* columna, const char* nombre) {
    if (paso) paso(nombre);
    return rs[columna];
  };
  long long ids[4];
  ids[0] = campo("quov_eps", "eps_nit").int64();
  ids[1] = campo("quov_clinica", "cli_nit").int64();
  ids[2] = campo("quov_doctor", "doc_nit").int64();
  ids[3] = campo("quov_paciente", "pac_nit").int64();
  char texto[80];
  // The width of 16 is a minimum. A longer id would push the later fields off the positions abrir
  // reads.
  std::snprintf(texto, sizeof texto, "%016lld%016lld%016lld%016lld", ids[0], ids[1], ids[2],
                ids[3]);
  const std::string nombre = records::Text<100>(campo("quov_paciente_nom", "pac_nom").str()).str();
  const std::string historia =
      records::Text<30>(campo("quov_historia", "quov_historia").str()).str();
  std::string cirugia = campo("cirugia", "quov_fec_cirugia").str();
  // An empty date becomes eight zeros, which abrir takes as no date; a longer text is cut to eight
  // characters.
  cirugia.resize(8, '0');
  return texto + nombre + historia + cirugia;
}

// The date saved is the picker's.
void FRMQUORVANTIS::SALVAR_DATOS() {
  // Put together in record order: 4 * 16 + 100 + 30 + 8 = 202 characters.
  std::string d;
  char id[20];
  for (const Campo& c : kCampos) {
    // Same 14-digit limit as VALIDA_TERCERO, padded to the field: 900123456 is stored as
    // 0000000900123456.
    std::snprintf(
        id, sizeof id, "%016lld",
        static_cast<long long>(text(c.id).value().abs().toInt64() % 100'000'000'000'000LL));
    d += id;
  }
  std::string nombre = records::Text<100>(text("TxtPacienteNom").text()).str();
  std::string historia = records::Text<30>(text("txthistoria").text()).str();
  const auto& f = datePicker("DTCirujia");
  char fecha[16];
  std::snprintf(fecha, sizeof fecha, "%04d%02d%02d", f.year() % 10000, f.month() % 100,
                f.day() % 100);
  // The form changes the record only here, so closing it any other way leaves the record as it
  // was.
  lkQuorvantis().datos = records::Text<202>(d + nombre + historia + fecha);
  close();
}

}  // namespace teskal::sales
