/*
 * Keeps one constant row per kind of electronic document and finds rows by scanning from the top,
 * by GENXML letter or by file prefix. The first match wins, so row order matters where rows share
 * a letter or prefix. Lookups return pointers into the static table, which callers never free, or
 * null when nothing matches.
 */
#include "common/fe/clases.h"

namespace teskal::common::fe {

namespace {

// The steps of a sales document and of a support document: the same desk.
constexpr Pasos kPasosVenta = {"Firmar",    "valida",        "consulta",  "FirmarAd",
                               "GenerarQr", "GenerarKwdPdf", "EnviarMail"};
constexpr Pasos kPasosNomina = {"FirmarNom", "validanom",     "consulta",  "FirmarAd",
                                "GenerarQr", "GenerarKwdPdf", "EnviarMail"};
// An event is only signed and sent. The other five entries are null, so test them before making a
// string of one.
constexpr Pasos kPasosEvento = {"FirmarAppr", "eventoappr", nullptr, nullptr,
                                nullptr,      nullptr,      nullptr};

// The one writer of records (fe::crearRegistro calls it inside the save's
// transaction; the payroll builder inside its); a support document's record
// is written whole, its XML built, by its own.
constexpr const char* kRegistro = "sp_fe_registro";

// The first row of a GENXML letter is the one GENXML builds it by.
constexpr Clase kClases[] = {
    {"Factura de venta", 'F', "fv", kRegistro, "CALL sp_fe_genxml(?, ?, '01', @?)",
     Argumentos::AnoIdPin, CodigoUnico::Cufe, "sp_fe_cufe", kPasosVenta, Juicio::Documento},
    {"Factura de contrato", 'F', "fv", kRegistro, "CALL sp_fe_genxml(?, ?, '01', @?)",
     Argumentos::AnoIdPin, CodigoUnico::Cufe, "sp_fe_cufe", kPasosVenta, Juicio::Documento},
    {"Factura de viajes", 'F', "fv", kRegistro, "CALL sp_fe_genxml(?, ?, '01', @?)",
     Argumentos::AnoIdPin, CodigoUnico::Cufe, "sp_fe_cufe", kPasosVenta, Juicio::Documento},
    {"Factura importada", 'F', "fv", kRegistro, "CALL sp_fe_genxml(?, ?, '01', @?)",
     Argumentos::AnoIdPin, CodigoUnico::Cufe, "sp_fe_cufe", kPasosVenta, Juicio::Documento},
    {"Nota crédito", 'C', "nc", kRegistro, "CALL sp_fe_genxmlnc(?, ?, @?)", Argumentos::AnoIdPin,
     CodigoUnico::Cude, "sp_fe_cude", kPasosVenta, Juicio::Documento},
    {"Nota débito", 'D', "nd", kRegistro, "CALL sp_fe_genxmlnd(?, ?, @?)", Argumentos::AnoIdPin,
     CodigoUnico::Cude, "sp_fe_cude", kPasosVenta, Juicio::Documento},
    {"Documento soporte", 0, "ds", "sp_fe_registro_ds",
     "CALL sp_fe_genxmlds(?, ?, ?, '05', 'U', ?, @?)", Argumentos::EmpresaAnoIdSegundoPin,
     CodigoUnico::Cuds, "sp_fe_genxmlds", kPasosVenta, Juicio::Documento},
    {"Nómina electrónica", 'N', "ni", kRegistro, "CALL sp_fe_genxmlnom(?, ?, ?, ?, @?)",
     Argumentos::EmpresaIdTerceroSegundoPin, CodigoUnico::Cune, "teskalfcune", kPasosNomina,
     Juicio::Documento},
    {"Nómina electrónica de ajuste", 'J', "ni", kRegistro, "CALL sp_fe_genxmlnomaj(?, ?, ?, @?)",
     Argumentos::EmpresaIdTerceroPin, CodigoUnico::Cune, "teskalfcune", kPasosNomina,
     Juicio::Documento},
    {"Evento de documento recibido (030 a 033)", 0, "", "sp_fe_genxmlappres",
     "CALL sp_fe_genxmlappres(?, ?, ?)", Argumentos::EmpresaRecibidoEvento, CodigoUnico::Cude,
     "sp_fe_genxmlappres", kPasosEvento, Juicio::Evento},
};

}  // namespace

std::span<const Clase> clases() { return kClases; }

const Clase* claseGenxml(char letra) {
  // No row carries 'M', so it must be changed before the scan or it would find nothing.
  if (letra == 'M') letra = 'N';
  // Rows without a letter hold 0. Without this test, 0 would match the support document, the first
  // such row.
  if (letra == 0) return nullptr;
  // Four rows carry 'F', and the scan stops at "Factura de venta".
  for (const Clase& c : kClases)
    if (c.genxml == letra) return &c;
  return nullptr;
}

const Clase* clasePrefijo(std::string_view prefijo) {
  // The event row's prefix is empty, so a blank one would otherwise return the event.
  if (prefijo.empty()) return nullptr;
  // Both payroll rows have "ni", so this gives "Nómina electrónica"; the adjustment is reached by
  // its letter 'J'.
  for (const Clase& c : kClases)
    if (prefijo == c.prefijo) return &c;
  return nullptr;
}

// Taken by position: the event must stay the last row, and new kinds go above it.
const Clase& claseEvento() { return kClases[std::size(kClases) - 1]; }

std::string_view constructor(const Clase& c) {
  std::string_view l = c.llamada;
  // In "CALL sp_fe_genxmlnc(?, ?, @?)" the space is at 4, so five characters go and the next '('
  // is at 14. The view returned points into the row's literal.
  l.remove_prefix(l.find(' ') + 1);
  return l.substr(0, l.find('('));
}

}  // namespace teskal::common::fe
