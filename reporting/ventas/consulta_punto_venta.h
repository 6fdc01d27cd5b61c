#pragma once
// What the reports TeskalPOS's tree prints in its own form share: the
// recordset of a report's statement, whose every step names its column (or
// "NoveNext", unless its report keeps the last column's) in METODO-ERROR
// before it runs and may go on after a failure of word code 00 01; the
// period of the date pickers; and the edited number columns.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/value.h"
#include "platform/forms/controls.h"
#include "platform/records/decimal.h"
#include "platform/records/mask.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {

inline constexpr const char* kSepVentas = "¬";

// A step on the database that may fail with the word code 00 01 (256) and
// go on as if it answered.
template <class F>
void pasoVentas(F&& f) {
  try {
    f();
  } catch (const data::DbError& e) {
    if (e.code() != std::uint16_t{256}) throw;
  }
}

class ConsultaVentas {
 public:
  // Forward only: the rows as the server sends them, one at a time.
  void abrir(data::Connection& c, const std::string& sql, const std::vector<data::Value>& v,
             bool adelante = false) {
    rs_ = data::Recordset();
    pasoVentas([&] {
      if (adelante)
        rs_.openForwardOnly(c, sql, v);
      else
        rs_.open(c, sql, v);
    });
  }
  bool fin() const {
    bool f = true;
    pasoVentas([&] { f = !rs_.isOpen() || rs_.eof(); });
    return f;
  }
  // `nombre` null: the move keeps the name of the last column read.
  void siguiente(const char* nombre = "NoveNext") {
    if (nombre) camposInformes().metodoError = nombre;
    pasoVentas([&] { rs_.moveNext(); });
  }
  std::string texto(const char* columna, std::size_t ancho) const {
    camposInformes().metodoError = columna;
    std::string s(ancho, ' ');
    pasoVentas([&] { s = rs_[columna].str(ancho); });
    return s;
  }
  Decimal numero(const char* columna) const {
    camposInformes().metodoError = columna;
    Decimal d;
    pasoVentas([&] { d = rs_[columna].decimal(); });
    return d;
  }
  void cerrar() {
    pasoVentas([&] {
      if (rs_.isOpen()) rs_.close();
    });
  }

 private:
  data::Recordset rs_;
};

// A date picker's day as the reports write it, "yyyy/mm/dd".
inline std::string fechaVentas(const forms::DatePicker& p) {
  return records::formatMask(Decimal(p.year()), "9999") + "/" +
         records::formatMask(Decimal(p.month()), "99") + "/" +
         records::formatMask(Decimal(p.day()), "99");
}

// a / b truncated toward zero to `escala` decimals (2 for an average, 5
// for a margin's quotient), exactly, b with at most four decimals.
Decimal cocienteTruncado(const Decimal& a, const Decimal& b, int escala);

// A number in its picture, truncated: the decimals past the picture's and
// the integer digits left of its reach are dropped, as the report's columns
// hold them.
inline std::string cifraVentas(const Decimal& v, std::string_view mascara) {
  return records::formatMask(v, mascara);
}

}  // namespace teskal::reporting
