/*
 * Turns the lot rows of a document into a print data file, pairing unit labels across row
 * boundaries. The header row is read first because it helps choose the template line, and only
 * then is the file created. Each procedure row becomes one Etiqueta, repeated per unit into a left
 * and a right slot; a filled pair is flattened by campos and written as one record. Database steps
 * run through paso, while columna remembers the column in hand for the error message.
 */
#include "plant/impprodetiq.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/comprobante/tablas_anio.h"
#include "common/forms/db_error_message.h"
#include "common/report/informe_comun.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/records/fields.h"

namespace teskal::plant {
namespace {

using records::Text;

constexpr const char* kTextoAmbiente = "Mantener a temperatura ambiente";

// A server failure whose code word is 1 is passed over: the routine goes on
// with its next step, the step's result left as it was.
constexpr common::DbErrorReport kCursos{.passOverCode1 = true};

// Runs one database step and rethrows unless the error's course is GoOn. What the step was to set
// keeps its earlier value, so callers prepare that value beforehand, as the loop does with movio.
template <class Paso>
void paso(Paso&& p) {
  try {
    p();
  } catch (const data::DbError& e) {
    if (common::dbErrorCourse(kCursos, e) != common::DbErrorCourse::GoOn) throw;
  }
}

// A default-constructed label is the blank half of a record: its texts are empty, its weight is
// "0" and its largo of 0 prints no storage text.
struct Etiqueta {
  Text<20> cod;
  Text<50> nombre;
  Text<30> lote;
  Text<10> fecprod;
  Text<10> fecven;
  Text<5> comLeg;
  Text<18> numLeg;
  Text<10> peso{"0"};
  Text<40> barra;
  Text<100> texto;
  std::size_t largo = 0;
  Text<80> ingredientes[3];
};

// Interleaves the two labels by group, an order the template depends on: seven identifying fields
// of the left, the same seven of the right, then weight, barcode and storage text in left-right
// pairs, then three ingredient cuts each. That makes 14 + 6 + 6 = 26 fields, blank ones included.
std::vector<std::string> campos(const Etiqueta& i, const Etiqueta& d) {
  std::vector<std::string> c;
  for (const Etiqueta* e : {&i, &d})
    for (const std::string& s : {e->cod.str(), e->nombre.str(), e->lote.str(), e->fecprod.str(),
                                 e->fecven.str(), e->comLeg.str(), e->numLeg.str()})
      c.push_back(s);
  c.push_back(i.peso.str());
  c.push_back(d.peso.str());
  c.push_back(i.barra.str());
  c.push_back(d.barra.str());
  // The storage text is cut to its length, unlike the other fields, which go out at full width.
  c.push_back(i.largo ? i.texto.sub(1, i.largo) : std::string());
  c.push_back(d.largo ? d.texto.sub(1, d.largo) : std::string());
  for (const Etiqueta* e : {&i, &d})
    for (const auto& linea : e->ingredientes) c.push_back(linea.str());
  return c;
}

}  // namespace

EtiquetasResultado IMPPRODETIQ(const records::Text<200>& conexion,
                               const records::Digits<9>& empresa, const records::Digits<4>& ano,
                               const records::Digits<11>& cabId, records::Text<256>& ruta,
                               const records::Text<256>& plantilla) {
  using Estado = EtiquetasResultado::Estado;
  // Starts as Fallo, so a return that sets no state reports a failure.
  EtiquetasResultado r;
  ruta.clear();
  const int anio = static_cast<int>(ano.value());
  // A year before 1900 (0000 from a desk that listed nothing) has no tables.
  if (anio < 1900) {
    r.estado = Estado::SinTablas;
    r.mensaje = "Año Sin Tablas de Movimiento";
    return r;
  }
  std::string columna;
  // The data file outlives a failure: what was written before it stays, and
  // the path is handed back from the moment the file exists, for the caller
  // to print from all the same.
  common::ArchivoInforme kwd;
  try {
    data::Connection conn;
    paso([&] { conn.open(conexion.trimmed()); });
    std::string legaliza;
    {
      data::Recordset rs;
      paso([&] {
        rs.open(conn,
                data::substituteYear("SELECT cab_leg_tip FROM movinv_cab_YYYY WHERE cab_id = ? "
                                     "AND empresa = ?",
                                     anio),
                {static_cast<long long>(cabId.value()), static_cast<long long>(empresa.value())});
      });
      // With no header row legaliza stays empty and the ordinary template is used.
      if (!rs.eof()) {
        columna = "cab_leg_tip";
        // Case is kept, so "PF2" does not match "pf2" below.
        legaliza = Text<3>(rs["cab_leg_tip"].str()).str();
      }
    }
    kwd.crearPorReloj({.ancho = 1200, .separador = U'¬', .sinBlancosFinales = true},
                      std::chrono::system_clock::now());
    ruta = kwd.ruta().string();
    if (!plantilla.isBlank())
      kwd.linea("TEMPLATE=REPORTES\\" + plantilla.trimmed());
    else if (legaliza == "pf2")
      kwd.linea("TEMPLATE=REPORTES\\PRODETIQUETAS3.KWX");
    else
      kwd.linea("TEMPLATE=REPORTES\\PRODETIQUETAS.KWX");

    Etiqueta izquierda, derecha;
    // The slot the next label fills, 1 left or 2 right. It carries over from row to row, so a lot
    // may end on the left and the next begin on the right.
    int posicion = 1;
    data::Recordset rs;
    paso([&] {
      rs.open(conn, "CALL sp_reporte_etiquetas_pf2(?, ?, ?)",
              {static_cast<long long>(empresa.value()), static_cast<long long>(anio),
               static_cast<long long>(cabId.value())});
    });
    for (bool movio = true; movio && !rs.eof();) {
      Etiqueta e;
      // Set before each read, so that a failing read is reported under its own column.
      columna = "det_cod";
      e.cod = Text<20>(rs["det_cod"].str());
      columna = "art_nombre";
      e.nombre = Text<50>(rs["art_nombre"].str());
      columna = "art_peso";
      e.peso = Text<10>(rs["art_peso"].str());
      columna = "cod_barra";
      e.barra = Text<40>(rs["cod_barra"].str());
      columna = "lot_lote";
      e.lote = Text<30>(rs["lot_lote"].str());
      columna = "lot_cantidad";
      // A fractional quantity counts its whole units.
      const long long cantidad = rs["lot_cantidad"].decimal().truncate(0).toInt64();
      columna = "lot_fecprod";
      e.fecprod = Text<10>(rs["lot_fecprod"].str());
      columna = "lot_fecven";
      e.fecven = Text<10>(rs["lot_fecven"].str());
      columna = "det_com_leg";
      e.comLeg = Text<5>(rs["det_com_leg"].str());
      columna = "det_num_leg";
      e.numLeg = Text<18>(rs["det_num_leg"].str());
      columna = "art_text_etiqtemp";
      e.texto = Text<100>(rs["art_text_etiqtemp"].str());
      columna = "ltext";
      const long long largo = rs["ltext"].int64();
      columna = "ingredientes";
      const Text<240> ingredientes(rs["ingredientes"].str());
      // Cuts start at characters 1, 81 and 161; anything beyond 240 was already dropped.
      for (int i = 0; i < 3; ++i) e.ingredientes[i] = Text<80>(ingredientes.sub(1 + 80 * i, 80));
      if (e.texto.isBlank()) {
        e.texto = Text<100>(kTextoAmbiente);
        // The length of kTextoAmbiente, to be changed together with it; ltext is ignored here.
        e.largo = 31;
      } else {
        // Kept within the 100 characters of texto: 150 becomes 100 and -1 becomes 0.
        e.largo = static_cast<std::size_t>(largo < 0 ? 0 : largo > 100 ? 100 : largo);
      }
      // Lots of 3 and 2 units give A-A, A-B and a B left waiting; a quantity of zero or less adds
      // no label.
      for (long long n = 0; n < cantidad; ++n) {
        if (posicion == 1) {
          izquierda = e;
          posicion = 2;
        } else {
          derecha = e;
          posicion = 1;
          kwd.registro("detalle", campos(izquierda, derecha));
          // Emptying the left slot matters after the loop, where a non-blank code means a label is
          // still waiting.
          izquierda = derecha = Etiqueta{};
        }
      }
      // A cursor that did not move would give the same row for ever.
      movio = false;
      // If a passed-over error interrupts the move, movio stays false and the loop ends with the
      // labels gathered so far.
      paso([&] {
        rs.moveNext();
        movio = true;
      });
    }
    // An odd last label goes out beside a blank one.
    if (!izquierda.cod.isBlank()) kwd.registro("detalle", campos(izquierda, Etiqueta{}));
    // A file that could not be written whole is removed: no path for it.
    if (!kwd.terminar(r.mensaje)) {
      ruta.clear();
      return r;
    }
  } catch (const data::DbError& e) {
    // The closing's own message is kept apart, so the database error is the one told.
    std::string cierre;
    if (!kwd.terminar(cierre)) ruta.clear();
    if (common::faltaTablaDelAno(e, anio, {"movinv_cab_", "movinv_det_", "movinv_lot_"})) {
      r.estado = Estado::SinTablas;
      r.mensaje = "Año Sin Tablas de Movimiento";
      return r;
    }
    // Pads the column name to 20 characters, the fixed width it has in the message.
    Text<20> metodo(columna);
    r.mensaje = data::errorMessage(metodo.str(), e);
    return r;
  }
  r.estado = Estado::Completo;
  return r;
}

}  // namespace teskal::plant
