// FRMMAEINM1's save: the unit through sp_graba_inm1, then each grid's rows
// under the code it answers (hidden stored rows deleted, rows with id 0
// inserted, the others updated), all in one unit of work. A failure rolls
// everything back and leaves the form open with what was typed, its new rows
// still at id 0, so saving again stores them once.
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/item_fijo.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "masters/sectores/frmmaeinm1.h"
#include "masters/sectores/frmmaeinm1_grillas.h"
#include "masters/sectores/inmuebles_listas.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/records/fields.h"

namespace teskal::masters {

using common::parteItem;

using namespace forms;
using inm1::Celda;
using inm1::kGrillas;

namespace {

constexpr const char* kTituloComando = "Teskal - Valida Comando";

// The first n characters of a text, without trailing blanks.
std::string corte(const std::string& texto, int n) {
  return common::sinBlancosFinales(common::primeros(texto, static_cast<std::size_t>(n)));
}

// A number cell: its whole part without sign, its 14 lowest digits.
std::string entero(const Grid& tab, int fila, int col) {
  records::Digits<14> d;
  d = tab.value(fila, col).abs().truncate(0);
  return std::to_string(d.value());
}

// The row's value for a column as the table takes it.
data::Value valorCelda(const Grid& tab, int fila, const inm1::Columna& c, int col) {
  const std::string& t = tab.textMatrix(fila, col);
  switch (c.celda) {
    case Celda::Numero:
      return entero(tab, fila, col);
    case Celda::Fecha:
      // Its 10 characters as the grid shows them; the server reads them as
      // a date or refuses them. A blank one is no date.
      if (records::Text<10>(t).isBlank()) return nullptr;
      return records::Text<10>(t).str();
    default:
      return corte(t, c.largo);
  }
}

}  // namespace

std::string FRMMAEINM1::clave(const char* picker, std::size_t pos, std::size_t len) const {
  const ComboBox& c = combo(picker);
  if (c.listIndex() >= 0) return parteItem(c.list(c.listIndex()), pos, len);
  const auto guardado = guardados_.find(picker);
  return guardado == guardados_.end() ? std::string() : guardado->second;
}

void FRMMAEINM1::SALVAR_COMPROBANTE() {
  resultado_.clear();
  const auto empresa = static_cast<std::int64_t>(linkageEmpresa().codigo.value());
  const std::string usuario = linkageUsuario().usuario.trimmed();
  const std::string codigo = corte(text("TXT-COD").text(), 10);
  // A typed code would aim the save at a unit the form does not show, whose
  // stored data this form's values would replace.
  if (!codigo.empty() && codigo != codigoMostrado_) {
    msgBox("El código " + codigo +
               " no es el del inmueble que se muestra: el código se genera con la zona y el "
               "número del inmueble",
           kTituloComando, mb::kExclamation);
    return;
  }
  const std::string zona = corte(clave("CBO-ZONA", 81, 5), 5);
  const std::string modelo = corte(clave("CBO-MODELO", 1, 5), 5);
  auto nit = [this](const char* picker) {
    records::Digits<18> d;
    d = clave(picker, 81, 18);
    return d.value();
  };
  const auto propietario = nit("CBO-NITPRO"), arrendatario = nit("CBO-NITINQ");
  // Charged to the tenant only with one chosen and "Cobros a Propietario" off.
  const char* cobrarA = option("OptProp").value() || arrendatario == 0 ? "P" : "A";
  const std::string numero = corte(text("TXT-NUM").text(), 5),
                    matricula = corte(text("TXT-MAT").text(), 50),
                    chip = corte(text("TXT-CHIP").text(), 50),
                    telefono = corte(text("TXT-TEL1").text(), 20),
                    celular = corte(text("TXT-TEL2").text(), 20),
                    email = corte(text("TXT-email").text(), 100);

  std::string paso, nuevo;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      paso = "sp_graba_inm1";
      {
        data::Recordset rs(
            conexion_, "CALL sp_graba_inm1(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {empresa, codigo, zona, numero, modelo, matricula, chip, std::to_string(propietario),
             std::to_string(arrendatario), telefono, celular, cobrarA, email, usuario});
        if (rs.eof()) throw data::DbError::client(0, "El inmueble no se pudo grabar");
        nuevo = corte(rs["nuevo_id"].str(), 10);
      }
      for (const inm1::Grilla& g : kGrillas) {
        const Grid& tab = grid(g.nombre);
        std::string columnas, huecos, cambios;
        for (int c = 0; c < g.columnas; ++c) {
          const std::string campo = g.columna[c].campo;
          columnas += ", " + campo;
          huecos += ", ?";
          cambios += (c ? ", " : "") + campo + " = ?";
        }
        for (int r = 1; r < tab.rows(); ++r) {
          const std::string id = entero(tab, r, 0);
          const bool guardada = id != "0";
          std::vector<data::Value> v;
          if (tab.rowHidden(r)) {
            if (!guardada) continue;
            paso = g.pasos[2];
            conexion_.execute(
                std::string("DELETE FROM ") + g.tabla + " WHERE empresa = ? AND cod = ? AND id = ?",
                {empresa, nuevo, id});
            continue;
          }
          for (int c = 0; c < g.columnas; ++c) v.push_back(valorCelda(tab, r, g.columna[c], c + 1));
          if (guardada) {
            paso = g.pasos[1];
            v.insert(v.end(), {empresa, nuevo, id});
            conexion_.execute(std::string("UPDATE ") + g.tabla + " SET " + cambios +
                                  " WHERE empresa = ? AND cod = ? AND id = ?",
                              v);
          } else {
            paso = g.pasos[0];
            v.insert(v.begin(), {empresa, nuevo});
            conexion_.execute(std::string("INSERT INTO ") + g.tabla + " (empresa, cod" + columnas +
                                  ") VALUES (?, ?" + huecos + ")",
                              v);
          }
        }
      }
    });
  } catch (const data::DbError& e) {
    common::reportDbError(paso, e);
    return;
  }
  resultado_.texto.setSub(1, 10, nuevo);
  resultado_.texto.setSub(12, 5, zona);
  variablesExternas() = resultado_;
  msgBox("El registro se ha guardado con éxito", kTituloComando, mb::kInformation);
  close();
}

}  // namespace teskal::masters
