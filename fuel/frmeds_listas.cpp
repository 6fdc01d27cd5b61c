// The desk's lists (the query log of a service, the imported products,
// clients and sales), its grid keys (Delete of a logged query, F7 linking a
// station product) and the imports of one logged query.
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "fuel/frmeds.h"
#include "lookups/contract/seekform_llamada.h"
#include "platform/data/db_error.h"
#include "platform/data/fixed_text.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"

namespace teskal::fuel {

using namespace forms;

namespace {

constexpr const char* kTituloComando = "TeskalERP - Valida Comando";

// A list whose table is not there ends as an empty list, unsaid.
constexpr common::DbErrorReport kInformeLista{.silentMissingTable = true};

// A column of an imported view as it is read, held at its width (0: a
// number).
struct ColumnaLeida {
  const char* nombre;
  std::size_t ancho;
};
constexpr ColumnaLeida kColumnasEdsp[] = {{"edsp_ref", 20},       {"edsp_description", 255},
                                          {"edsp_category", 30},  {"edsp_presentation", 20},
                                          {"edsp_teskalcod", 20}, {"art_nombre", 255}};
constexpr ColumnaLeida kColumnasCliente[] = {{"edsc_document", 0},  {"edsc_document_type", 5},
                                             {"edsc_name", 255},    {"edsc_last_name", 100},
                                             {"edsc_address", 100}, {"edsc_phone", 50},
                                             {"edsc_city_code", 5}, {"edsc_email", 100},
                                             {"edsc_teskalnit", 0}, {"edsc_teskalnombre", 255}};

}  // namespace

std::uint64_t FRMEDS::consultaActual() const {
  const auto& g = grid("TABMOV");
  if (g.row() <= 0 || g.row() >= g.rows()) return 0;
  return static_cast<std::uint64_t>(std::llabs(g.value(g.row(), 0).toInt64()) % 100000000000LL);
}

void FRMEDS::MOSTRAR_CONSULTAS() {
  const bool porInicio = servicio_ == "sales" || servicio_ == "fesales";
  if (ruta_.rfind("Servicios IA\\", 0) != 0) return;
  auto& g = grid("TABMOV");
  g.setRows(1);
  try {
    data::Recordset rs(conexion_,
                       std::string("SELECT id, eds_fecini, eds_fecfin, eds_fecha, "
                                   "eds_consulta, eds_transfer FROM eds_consultas "
                                   "WHERE eds_servicio = ? ORDER BY ") +
                           (porInicio ? "eds_fecini DESC, id DESC" : "eds_fecha DESC, id DESC"),
                       {servicio_});
    for (; !rs.eof(); rs.moveNext()) {
      const int n = g.rows();
      g.setRows(n + 1);
      int c = 0;
      const auto texto = [&](const char* col) {
        metodo_ = col;
        g.setTextMatrix(n, c++, rs[col].str());
      };
      metodo_ = "id";
      g.setValue(n, c++, Decimal(rs["id"].int64()));
      if (porInicio) texto("eds_fecini");
      if (servicio_ == "fesales") texto("eds_fecfin");
      texto("eds_fecha");
      texto("eds_consulta");
      metodo_ = "eds_transfer";
      g.setValue(n, c, Decimal(rs["eds_transfer"].int64()));
    }
  } catch (const data::DbError& e) {
    common::reportDbError(kInformeLista, metodo_, e);
  }
}

void FRMEDS::MOSTRAR_Teskal_PRODUCTS() {
  auto& g = grid("TABMOV");
  g.setRows(1);
  try {
    data::Recordset rs(conexion_, "CALL sp_eds_consulta_products(?)", {empresa_});
    // A record is read whole, each text at its width, before its row is
    // filled: a read that fails leaves the row added blank.
    for (; !rs.eof(); rs.moveNext()) {
      const int n = g.rows();
      g.setRows(n + 1);
      std::string textos[std::size(kColumnasEdsp)];
      for (std::size_t c = 0; c < std::size(kColumnasEdsp); ++c) {
        metodo_ = kColumnasEdsp[c].nombre;
        textos[c] = data::fitText(rs[kColumnasEdsp[c].nombre].str(), kColumnasEdsp[c].ancho);
      }
      for (std::size_t c = 0; c < std::size(kColumnasEdsp); ++c)
        g.setTextMatrix(n, static_cast<int>(c), textos[c]);
    }
  } catch (const data::DbError& e) {
    common::reportDbError(kInformeLista, metodo_, e);
  }
}

void FRMEDS::MOSTRAR_Teskal_CLIENTS() {
  auto& g = grid("TABMOV");
  g.setRows(1);
  // The open is reported under the method text left in force; each column
  // read under its own name, which stays after the view. A record is read
  // whole before its row is filled, so a read that fails leaves the row
  // added blank.
  try {
    data::Recordset rs(conexion_, "CALL sp_eds_consulta_clients()");
    for (; !rs.eof(); rs.moveNext()) {
      const int n = g.rows();
      g.setRows(n + 1);
      std::string textos[std::size(kColumnasCliente)];
      std::int64_t numeros[std::size(kColumnasCliente)] = {};
      for (std::size_t c = 0; c < std::size(kColumnasCliente); ++c) {
        const auto& col = kColumnasCliente[c];
        metodo_ = col.nombre;
        if (col.ancho == 0)
          numeros[c] = catorceDigitos(rs[col.nombre].int64());
        else
          textos[c] = data::fitText(rs[col.nombre].str(), col.ancho);
      }
      for (std::size_t c = 0; c < std::size(kColumnasCliente); ++c) {
        const int col = static_cast<int>(c);
        if (kColumnasCliente[c].ancho == 0)
          g.setValue(n, col, Decimal(numeros[c]));
        else
          g.setTextMatrix(n, col, textos[c]);
      }
    }
  } catch (const data::DbError& e) {
    common::reportDbError(kInformeLista, metodo_, e);
  }
}

void FRMEDS::MOSTRAR_Teskal_SALES() {
  auto& g = grid("TABMOV");
  const std::string desde = datePicker("DateIni").value();
  const std::string hasta = datePicker("DateFin").value();
  const std::int64_t nit = catorceDigitos(text("txtNit").value().toInt64());
  seekformSalida().nit = nit;
  g.setRows(1);
  try {
    data::Recordset rs(conexion_, "CALL sp_eds_consulta_importados(?, ?, ?, ?)",
                       {empresa_, desde, hasta, nit});
    for (; !rs.eof(); rs.moveNext()) {
      const int n = g.rows();
      g.setRows(n + 1);
      metodo_ = "id";
      g.setValue(n, 0, Decimal(catorceDigitos(rs["id"].int64())));
      int c = 1;
      for (const char* col : {"prefix", "document", "date_sale"}) {
        metodo_ = col;
        g.setTextMatrix(n, c++, rs[col].str());
      }
      metodo_ = "total";
      g.setValue(n, 4, rs["total"].decimal());
      c = 5;
      for (const char* col : {"plate", "terminal_name", "face", "hose"}) {
        metodo_ = col;
        g.setTextMatrix(n, c++, rs[col].str());
      }
      metodo_ = "customer_document";
      g.setValue(n, 9, Decimal(catorceDigitos(rs["customer_document"].int64())));
      metodo_ = "customer_first_name";
      g.setTextMatrix(n, 10, rs["customer_first_name"].str());
      g.setTextMatrix(n, 11, "...");
      metodo_ = "numpagos";
      g.setValue(n, 12, Decimal(rs["numpagos"].int64()));
      metodo_ = "teskalid";
      g.setValue(n, 13, Decimal(rs["teskalid"].int64() > 0 ? 1 : 0));
      metodo_ = "remisiones";
      g.setTextMatrix(n, 14, rs["remisiones"].str());
    }
  } catch (const data::DbError& e) {
    common::reportDbError(kInformeLista, metodo_, e);
  }
}

void FRMEDS::teclaGrilla(EventArgs& a) {
  const auto& g = grid("TABMOV");
  const int fila = g.row();
  if (fila <= 0 || fila >= g.rows()) return;
  if (a.keyCode == vk::kDelete &&
      (ruta_ == "Servicios IA\\Products" || ruta_ == "Servicios IA\\Sales"))
    eliminarConsulta(fila);
  else if (a.keyCode == vk::kF7 && ruta_ == "Importados\\Products")
    enlazarProducto(fila);
}

void FRMEDS::eliminarConsulta(int fila) {
  auto& g = grid("TABMOV");
  const std::uint64_t id = consultaActual();
  if (g.value(fila, g.cols() - 1).toInt64() == 1) {
    msgBox("No puede eliminar el registro, ya ha sido importado a Teskal", kTituloComando,
           mb::kInformation);
    return;
  }
  if (msgBox("Está seguro de eliminar el registro ?", kTituloComando, mb::kYesNo + mb::kQuestion) !=
      mb::kYes)
    return;
  // Any listed query, whichever company wrote it; its answers (the
  // station's customers among them) go with it, since nothing reaches
  // them without their log row. The reloaded list shows what is stored.
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      conexion_.execute("DELETE FROM eds_consultas WHERE id = ?", {id});
      conexion_.execute(
          "DELETE r FROM eds_respuestas r LEFT JOIN eds_consultas c ON c.id = r.consulta "
          "WHERE r.consulta = ? AND c.id IS NULL",
          {id});
    });
  } catch (const data::DbError& e) {
    common::reportDbError("ELIMINAR-REGISTRO", e);
    return;
  }
  MOSTRAR_CONSULTAS();
}

void FRMEDS::enlazarProducto(int fila) {
  auto& g = grid("TABMOV");
  seekformEntrada().tipo = "ART";
  seekformEntrada().ano = datePicker("DateIni").year();
  if (!lookups::buscarEnMaestro(*this)) return;
  const std::string codigo = seekformSalida().codigo.trimmed();
  if (codigo.empty()) return;
  // The row shows the choice first; a product gone meanwhile changes no row.
  g.setTextMatrix(fila, 4, codigo);
  g.setTextMatrix(fila, 5, seekformSalida().nombre.trimmed());
  const std::string referencia = g.textMatrix(fila, 0).substr(0, 20);
  metodo_ = "ACTUALIZA EDSP";
  try {
    conexion_.execute(
        "UPDATE eds_products SET edsp_teskalcod = ? WHERE empresa = ? AND edsp_ref = ?",
        {codigo, empresa_, referencia.substr(0, referencia.find_last_not_of(' ') + 1)});
  } catch (const data::DbError& e) {
    common::reportDbError(metodo_, e);
  }
}

void FRMEDS::buscarTercero(EventArgs& a) {
  if (a.keyCode != vk::kF7) return;
  seekformEntrada().tipo = "TER";
  seekformEntrada().ano = anoBusqueda_;
  lkTextoCadena().clear();
  lookups::buscarEnMaestro(*this);
  text("txtNit").setText(std::to_string(seekformSalida().nit.value()));
}

void FRMEDS::importarConsulta(const char* procedimiento, const char* texto) {
  if (grid("TABMOV").row() <= 0) return;
  estado(texto);
  const std::uint64_t id = consultaActual();
  const bool clientes = std::string_view(procedimiento) == "sp_eds_clients";
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // The clients' import names the query only: its company is the query's.
      if (clientes)
        conexion_.execute("CALL sp_eds_clients(?)", {id});
      else
        conexion_.execute(std::string("CALL ") + procedimiento + "(?, ?)", {empresa_, id});
    });
  } catch (const data::DbError& e) {
    // The imports set no method name: the text in force is told.
    common::reportDbError(metodo_, e);
    if (e.isClientKind()) return;  // the label shown stays; the list is not read again
  }
  MOSTRAR_CONSULTAS();
  finEstado();
}

// Each selected client is handed to sp_eds_clients2terceros with its
// document and the NIT of its column 8, in a unit of work of its own. A
// failure is told as a database failure and the run goes on with the next
// client, unless the server did not answer.
void FRMEDS::importarTerceros() {
  auto& g = grid("TABMOV");
  estado("Importando Terceros");
  const auto filas = g.selectedRows();
  for (std::size_t i = 0; i < filas.size(); ++i) {
    const int r = filas[i];
    const std::uint64_t documento = presentarFila(r);
    const auto nit = static_cast<std::uint64_t>(catorceDigitos(g.value(r, 8).toInt64()));
    try {
      data::runUnitOfWork(conexion_, [&](data::Transaction&) {
        conexion_.execute("CALL sp_eds_clients2terceros(?, ?)", {documento, nit});
      });
    } catch (const data::DbError& e) {
      common::reportDbError(metodo_, e);
      if (e.isClientKind()) return;  // the labels shown stay; the other clients are not sent
    }
    // Hidden after the last row only: with none selected, labels an earlier
    // run left on screen stay.
    if (i + 1 == filas.size()) {
      label("lblLotes").setVisible(false);
      label("lblConteo").setVisible(false);
    }
  }
  finEstado();
}

}  // namespace teskal::fuel
